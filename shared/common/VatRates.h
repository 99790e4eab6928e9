#pragma once

#include "CodeTable.h"

// One rate of VAT. The code is the rate's number as the driver's newer-format operations
// take it (Tax1 of FNOperation, TaxValue1 … TaxValue10 of FNCloseCheckEx); the fiscal
// documents number the same rates their own way (tag 1199).
struct VatRate {
  std::int64_t code;
  QStringView text;  // "НДС 22%", as the tape and the lists name the rate
  int hundredths;    // the rate in hundredths of a percent: 2200 for both 22% and 22/122
  int documentCode;  // tag 1199
};

// The ten rates in the driver's order: 1 22%, 2 10%, 3 0%, 4 none, 5 22/122, 6 10/110,
// 7 5%, 8 7%, 9 5/105, 10 7/107.
const CodeTable<VatRate>& vatRates();

// The rate a fiscal document numbers so (tag 1199); nullptr for a number it has no rate
// for. The register's tax groups 1 to 6 stand in this order.
const VatRate* vatRateOfDocumentCode(int documentCode);

// "1. НДС 22%": a list's caption, the code and its point in a field of three characters,
// so that "10.НДС 7/107" lines up with the rest.
QString numberedVatRateText(const VatRate& rate);
