#pragma once

#include "Receipt.h"

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

struct Device;

// The rates of VAT as newer-format operations number them (Tax1 of FNOperation, TaxValue1 …
// TaxValue10 of FNCloseCheckEx), read from the table of rates (VatRates.h).
namespace vat {
constexpr int RateCount = 10;
// The rate in hundredths of a percent.
int rateOf(int code);
// The rate's code in the fiscal documents (tag 1199).
int documentCode(int code);
QString name(int code);
}  // namespace vat

// What the receipt's close changes besides the payments: an absolute discount and charge,
// a discount in percent of the receipt, and kopecks dropped to round the total.
struct ClosingTerms {
  Currency discountValue;
  Currency chargeValue;
  int discountPercent = 0;  // hundredths of a percent
  Currency rounding;
  std::array<std::optional<Currency>, vat::RateCount> givenVat{};  // taxes the caller computed
  // The tax groups the close gives its discount and charge to, on a model that takes them
  // (0 or a row of the tax rates table); without them they fall on every group in
  // proportion to its share of the receipt.
  std::optional<std::array<int, 4>> taxGroups;
};

struct ReceiptTotals {
  Currency subtotal;  // the operations
  Currency discount;  // given at the close: absolute, percent and rounding
  Currency charge;    // given at the close
  Currency total;     // what the buyer pays
  std::array<Currency, TaxGroupCount> groupTurnover{};
  std::array<Currency, TaxGroupCount> groupTax{};
  std::array<Currency, vat::RateCount> vatTurnover{};
  std::array<Currency, vat::RateCount> vatTax{};
};

// DiscountExceedsTotal when the close's discounts take the total below zero.
std::variant<std::int32_t, ReceiptTotals> computeTotals(const Device& device,
                                                        const Receipt& receipt,
                                                        const ClosingTerms& terms);

// The payments of a close, by payment type (index 0 is type 1, cash).
struct Settlement {
  std::array<Currency, 16> payments{};
  Currency paid;
  Currency change;
  Currency cashNet;  // cash kept: cash paid less the change
};

// Underpayment, non-cash payments beyond the total (change is given from cash only), or
// the settlement.
std::variant<std::int32_t, Settlement> settle(const std::array<Currency, 16>& payments,
                                              Currency total);
