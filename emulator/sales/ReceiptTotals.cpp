/*
 * Computes a receipt's totals at its close and checks the payments against them. computeTotals
 * starts from the subtotal of the operations. It applies the close's absolute discount and charge,
 * then the percent discount and the rounding. It adds each line's signed amount to its tax groups
 * and VAT rate, spreads the close's net change over groups and rates, and derives the taxes.
 * settle then checks the payments against that total and works out the change. The vat helpers
 * dereference the table lookup directly, so they take only codes from 1 to RateCount.
 */
#include "ReceiptTotals.h"

#include "ReceiptArithmetic.h"
#include "ResultCodes.h"
#include "SalesSettings.h"
#include "SalesSupport.h"
#include "VatRates.h"

namespace vat {
namespace {

// Codes reach here checked: 1 to RateCount.
const VatRate& rate(int code) { return *vatRates().find(code); }

}  // namespace

int rateOf(int code) { return rate(code).hundredths; }
int documentCode(int code) { return rate(code).documentCode; }
QString name(int code) { return rate(code).text.toString(); }

}  // namespace vat

namespace {

// Distinct tax groups of an old-format line or close.
std::vector<int> distinctGroups(const std::array<int, 4>& taxGroups) {
  // Keeps the first-seen order and drops zeros and repeats: {2, 0, 2, 3} gives {2, 3}, so a line
  // that names a group twice adds to it once.
  std::vector<int> groups;
  for (const int group : taxGroups)
    if (group > 0 && std::ranges::find(groups, group) == groups.end()) groups.push_back(group);
  return groups;
}

// What the close's own discount and charge (their sum, signed) change in the turnover of
// each tax group: the whole of it in each group the close names, as a discount operation of
// those groups would; without named groups each group's share of the receipt. Nothing when
// a named group holds less than the discount.
std::optional<std::array<Currency, TaxGroupCount>> closeShares(const ClosingTerms& terms,
                                                               Currency closeChange,
                                                               const ReceiptTotals& totals) {
  std::array<Currency, TaxGroupCount> shares{};
  if (terms.taxGroups) {
    for (const int group : distinctGroups(*terms.taxGroups)) {
      // A named group takes the whole change, not a share of it, so a discount of 5.00 against a
      // group turnover of 3.00 refuses the close.
      if (totals.groupTurnover[group - 1] + closeChange < Currency()) return std::nullopt;
      shares[group - 1] = closeChange;
    }
    return shares;
  }
  // Each group gets the change times its turnover over the subtotal: with a subtotal of 100.00,
  // group 1 at 60.00 and a change of −10.00, group 1 gets −6.00.
  for (int g = 0; g < TaxGroupCount; ++g)
    shares[g] = arithmetic::proportion(closeChange, totals.groupTurnover[g], totals.subtotal);
  return shares;
}

}  // namespace

std::variant<std::int32_t, ReceiptTotals> computeTotals(const Device& device,
                                                        const Receipt& receipt,
                                                        const ClosingTerms& terms) {
  ReceiptTotals totals;
  totals.subtotal = receipt.subtotal();
  // The absolute terms come first and the percent applies to what they leave: subtotal 100.00,
  // discount 10.00, charge 5.00 and 10% (1000) give adjusted 95.00, percent discount 9.50, and a
  // total of 85.50 less the rounding.
  const Currency adjusted = totals.subtotal - terms.discountValue + terms.chargeValue;
  if (adjusted < Currency()) return result::DiscountExceedsTotal;
  const Currency percentDiscount = arithmetic::percentOf(adjusted, terms.discountPercent);
  totals.total = adjusted - percentDiscount - terms.rounding;
  if (totals.total < Currency()) return result::DiscountExceedsTotal;
  // The reported discount folds in the percent and the rounding, so subtotal − discount + charge
  // equals total.
  totals.discount = terms.discountValue + percentDiscount + terms.rounding;
  totals.charge = terms.chargeValue;

  std::array<Currency, vat::RateCount> lineVat{};
  for (const ReceiptLine& line : receipt.lines) {
    // Every distinct group of the line gets its signed amount, so returns and cancellings lower
    // the turnover.
    for (const int group : distinctGroups(line.taxGroups))
      totals.groupTurnover[group - 1] = totals.groupTurnover[group - 1] + line.signedAmount();
    if (line.vatRate > 0) {
      const int index = line.vatRate - 1;
      totals.vatTurnover[index] = totals.vatTurnover[index] + line.signedAmount();
      // A tax given on the line wins over the one computed from its amount; it takes the sign of
      // the line's signed amount.
      const Currency tax =
          line.vatAmount.value_or(arithmetic::includedTax(line.amount, vat::rateOf(line.vatRate)));
      lineVat[index] =
          line.signedAmount() < Currency() ? lineVat[index] - tax : lineVat[index] + tax;
    }
  }
  // Negative for a net discount and positive for a net charge; groups and rates both get shares of
  // it.
  const Currency closeChange = totals.total - totals.subtotal;
  const auto shares = closeShares(terms, closeChange, totals);
  if (!shares) return result::DiscountExceedsTotal;
  // Group taxes stay zero unless the settings ask for them.
  const bool computeTaxes = sales_settings::read(device).computeTaxes;
  for (int g = 0; g < TaxGroupCount; ++g) {
    Currency& turnover = totals.groupTurnover[g];
    turnover = turnover + (*shares)[g];
    if (computeTaxes)
      totals.groupTax[g] = arithmetic::includedTax(turnover, sales::taxRate(device, g + 1));
  }
  for (int r = 0; r < vat::RateCount; ++r) {
    Currency& turnover = totals.vatTurnover[r];
    // A rate keeps the sum of its lines' taxes unless the close changed its turnover, in which
    // case the tax is recomputed from the new turnover. A tax the caller gave for the close
    // overrides both.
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
  // Index 0 is cash and every other index counts as non-cash.
  for (std::size_t i = 0; i < payments.size(); ++i) {
    if (!sales::validAmount(payments[i])) return result::InvalidParameters;
    settlement.paid = settlement.paid + payments[i];
    if (i > 0) nonCash = nonCash + payments[i];
  }
  // Change comes only out of cash. Paying 100.00 cash and 20.00 by card against 110.00 gives
  // change 10.00 and cash kept 90.00. Paying 120.00 by card alone is refused, since the non-cash
  // part exceeds the total.
  if (settlement.paid < total) return result::PaymentsBelowTotal;
  if (nonCash > total) return result::NonCashExceedsTotal;
  settlement.change = settlement.paid - total;
  // Because non-cash is at most the total, the change never exceeds the cash paid, so cashNet is
  // never negative.
  settlement.cashNet = payments[0] - settlement.change;
  return settlement;
}
