/*
 * Holds the ten VAT rates once, as the driver numbers them, and finds a rate by the number fiscal
 * documents give it.
 */
#include "VatRates.h"

namespace {

constexpr VatRate rateEntries[] = {
    {1, u"НДС 22%", 2200, 1},    {2, u"НДС 10%", 1000, 2},    {3, u"НДС 0%", 0, 5},
    {4, u"БЕЗ НДС", 0, 6},       {5, u"НДС 22/122", 2200, 3}, {6, u"НДС 10/110", 1000, 4},
    {7, u"НДС 5%", 500, 7},      {8, u"НДС 7%", 700, 8},      {9, u"НДС 5/105", 500, 9},
    {10, u"НДС 7/107", 700, 10},
};

}  // namespace

const CodeTable<VatRate>& vatRates() {
  static const CodeTable<VatRate> table{rateEntries};
  return table;
}

// A linear search of the static entries; the pointer stays valid for the whole run. For example,
// document number 3 gives code 5, "НДС 22/122".
const VatRate* vatRateOfDocumentCode(int documentCode) {
  for (const VatRate& rate : rateEntries)
    if (rate.documentCode == documentCode) return &rate;
  return nullptr;
}

QString numberedVatRateText(const VatRate& rate) {
  // leftJustified pads "1." to "1. " but leaves "10." uncut.
  return QStringLiteral("%1.").arg(rate.code).leftJustified(3) + rate.text.toString();
}
