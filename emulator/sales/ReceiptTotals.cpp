#include "ReceiptTotals.h"

#include "ReceiptArithmetic.h"
#include "ResultCodes.h"
#include "SalesSettings.h"
#include "SalesSupport.h"

namespace vat {
namespace {

struct Rate {
  int hundredths;
  int documentCode;
  const char16_t* name;
};
const Rate rates[RateCount] = {
    {2200, 1, u"НДС 22%"},    {1000, 2, u"НДС 10%"},    {0, 5, u"НДС 0%"},   {0, 6, u"БЕЗ НДС"},
    {2200, 3, u"НДС 22/122"}, {1000, 4, u"НДС 10/110"}, {500, 7, u"НДС 5%"}, {700, 8, u"НДС 7%"},
    {500, 9, u"НДС 5/105"},   {700, 10, u"НДС 7/107"},
};

}  // namespace

int rateOf(int code) { return rates[code - 1].hundredths; }
int documentCode(int code) { return rates[code - 1].documentCode; }
QString name(int code) { return QString::fromUtf16(rates[code - 1].name); }

}  // namespace vat

namespace {

// Distinct tax groups of an old-format line.
std::vector<int> groupsOf(const ReceiptLine& line) {
  std::vector<int> groups;
  for (const int group : line.taxGroups)
    if (group > 0 && std::ranges::find(groups, group) == groups.end()) groups.push_back(group);
  return groups;
}

}  // namespace

std::variant<std::int32_t, ReceiptTotals> computeTotals(const Device& device,
                                                        const Receipt& receipt,
                                                        const ClosingTerms& terms) {
  ReceiptTotals totals;
  totals.subtotal = receipt.subtotal();
  const Currency adjusted = totals.subtotal - terms.discountValue + terms.chargeValue;
  if (adjusted < Currency()) return result::DiscountExceedsTotal;
  const Currency percentDiscount = arithmetic::percentOf(adjusted, terms.discountPercent);
  totals.total = adjusted - percentDiscount - terms.rounding;
  if (totals.total < Currency()) return result::DiscountExceedsTotal;
  totals.discount = terms.discountValue + percentDiscount + terms.rounding;
  totals.charge = terms.chargeValue;

  std::array<Currency, vat::RateCount> lineVat{};
  for (const ReceiptLine& line : receipt.lines) {
    for (const int group : groupsOf(line))
      totals.groupTurnover[group - 1] = totals.groupTurnover[group - 1] + line.signedAmount();
    if (line.vatRate > 0) {
      const int index = line.vatRate - 1;
      totals.vatTurnover[index] = totals.vatTurnover[index] + line.signedAmount();
      const Currency tax =
          line.vatAmount.value_or(arithmetic::includedTax(line.amount, vat::rateOf(line.vatRate)));
      lineVat[index] =
          line.signedAmount() < Currency() ? lineVat[index] - tax : lineVat[index] + tax;
    }
  }
  // The close's own discount and charge fall on every group in proportion to its share.
  const Currency closeChange = totals.total - totals.subtotal;
  const bool computeTaxes = sales_settings::read(device).computeTaxes;
  for (int g = 0; g < TaxGroupCount; ++g) {
    Currency& turnover = totals.groupTurnover[g];
    turnover = turnover + arithmetic::proportion(closeChange, turnover, totals.subtotal);
    if (computeTaxes)
      totals.groupTax[g] = arithmetic::includedTax(turnover, sales::taxRate(device, g + 1));
  }
  for (int r = 0; r < vat::RateCount; ++r) {
    Currency& turnover = totals.vatTurnover[r];
    const bool changed = closeChange != Currency() && turnover != Currency();
    turnover = turnover + arithmetic::proportion(closeChange, turnover, totals.subtotal);
    totals.vatTax[r] = changed ? arithmetic::includedTax(turnover, vat::rateOf(r + 1)) : lineVat[r];
    if (terms.givenVat[r]) totals.vatTax[r] = *terms.givenVat[r];
  }
  return totals;
}

std::variant<std::int32_t, Settlement> settle(const std::array<Currency, 16>& payments,
                                              Currency total) {
  Settlement settlement;
  settlement.payments = payments;
  Currency nonCash;
  for (std::size_t i = 0; i < payments.size(); ++i) {
    if (!sales::validAmount(payments[i])) return result::InvalidParameters;
    settlement.paid = settlement.paid + payments[i];
    if (i > 0) nonCash = nonCash + payments[i];
  }
  if (settlement.paid < total) return result::PaymentsBelowTotal;
  if (nonCash > total) return result::NonCashExceedsTotal;
  settlement.change = settlement.paid - total;
  settlement.cashNet = payments[0] - settlement.change;
  return settlement;
}
