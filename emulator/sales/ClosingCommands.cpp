/*
 * The receipt-closing commands, each of which reads its own properties into a ClosingRequest and
 * passes it to closeReceipt. The classic closes differ in how many payments they take, 4 or 16,
 * and whether they ask for a control code. The Bel close adds a discount and a charge as amounts.
 * fnCloseCheckEx takes a tax system, a rounding and VAT sums the caller gives. Bad input returns
 * InvalidParameters before closeReceipt is reached.
 */
#include "SalesCommands.h"

#include "Device.h"
#include "ReceiptArithmetic.h"
#include "ReceiptClose.h"
#include "ResultCodes.h"
#include "SalesSupport.h"

namespace closing_commands {
namespace {

// Index i holds the amount of payment type i + 1.
constexpr PropertyId paymentProperties[16] = {
    PropertyId::Summ1,  PropertyId::Summ2,  PropertyId::Summ3,  PropertyId::Summ4,
    PropertyId::Summ5,  PropertyId::Summ6,  PropertyId::Summ7,  PropertyId::Summ8,
    PropertyId::Summ9,  PropertyId::Summ10, PropertyId::Summ11, PropertyId::Summ12,
    PropertyId::Summ13, PropertyId::Summ14, PropertyId::Summ15, PropertyId::Summ16,
};
constexpr PropertyId taxValueProperties[10] = {
    PropertyId::TaxValue1, PropertyId::TaxValue2,  PropertyId::TaxValue3, PropertyId::TaxValue4,
    PropertyId::TaxValue5, PropertyId::TaxValue6,  PropertyId::TaxValue7, PropertyId::TaxValue8,
    PropertyId::TaxValue9, PropertyId::TaxValue10,
};
// The rates the fiscal data format added later travel only when the caller says so.
constexpr int FirstAddedRate = 7;

// Slots from count up to 16 stay zero, and count must not be more than 16.
std::array<Currency, 16> paymentsOf(const PropertyBag& in, int count) {
  std::array<Currency, 16> payments{};
  for (int i = 0; i < count; ++i) payments[i] = std::get<Currency>(in.get(paymentProperties[i]));
  return payments;
}

// The classic closes: payments, the receipt's discount in percent, the closing text; and,
// on a model that gives the discount to them, its tax groups.
std::int32_t closeClassic(Device& device, Call& call, int paymentCount, bool controlCode) {
  const PropertyBag& in = call.properties;
  // An empty result means that the percent was not acceptable.
  const auto percent = arithmetic::percent(in.DiscountOnCheck());
  if (!percent) return result::InvalidParameters;
  ClosingRequest request;
  // Tax groups are read and checked only on a model whose profile asks for them, and otherwise
  // they stay unset.
  if (device.profile->closeDiscountTaxGroups) {
    request.terms.taxGroups = sales::taxGroups(in);
    if (!request.terms.taxGroups) return result::InvalidParameters;
  }
  request.payments = paymentsOf(in, paymentCount);
  request.terms.discountPercent = *percent;
  request.text = in.StringForPrinting();
  // Only CloseCheckWithKPK sets this.
  request.controlCode = controlCode;
  return closeReceipt(device, call, request);
}

}  // namespace

std::int32_t closeCheck(Device& device, Call& call) { return closeClassic(device, call, 4, false); }

std::int32_t closeCheckEx(Device& device, Call& call) {
  return closeClassic(device, call, 16, false);
}

std::int32_t closeCheckWithKPK(Device& device, Call& call) {
  return closeClassic(device, call, 4, true);
}

std::int32_t closeCheckBel(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  const auto percent = arithmetic::percent(in.DiscountOnCheck());
  if (!percent || !sales::validAmount(in.DiscountValue()) || !sales::validAmount(in.ChargeValue()))
    return result::InvalidParameters;
  ClosingRequest request;
  request.payments = paymentsOf(in, 4);
  request.terms.discountPercent = *percent;
  request.terms.discountValue = in.DiscountValue();
  request.terms.chargeValue = in.ChargeValue();
  return closeReceipt(device, call, request);
}

std::int32_t fnCloseCheckEx(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  constexpr int MaxRoundingKopecks = 99;
  const int taxSystem = in.TaxType();
  if (!sales::registeredTaxSystem(device, taxSystem)) return result::InvalidParameters;
  if (in.RoundingSumm() < 0 || in.RoundingSumm() > MaxRoundingKopecks)
    return result::InvalidParameters;
  ClosingRequest request;
  request.payments = paymentsOf(in, 16);
  // The rounding comes in kopecks from 0 to 99 and is multiplied by 100 to pass to fromScaled, so
  // 37 becomes fromScaled(3700).
  request.terms.rounding = Currency::fromScaled(std::int64_t(in.RoundingSumm()) * 100);
  // With AddTaxesEnabled all ten values are read, and otherwise only the first six, below
  // FirstAddedRate.
  const int rates = in.AddTaxesEnabled() ? 10 : FirstAddedRate - 1;
  for (int r = 0; r < rates; ++r) {
    const Currency given = std::get<Currency>(in.get(taxValueProperties[r]));
    // Negative or invalid values are refused, while a zero leaves that rate's slot unset, which
    // means that no sum was given.
    if (given < Currency() || !sales::validAmount(given)) return result::InvalidParameters;
    if (given != Currency()) request.terms.givenVat[r] = given;
  }
  request.text = in.StringForPrinting();
  // The tax system has already been checked against the registration above.
  request.taxSystem = taxSystem;
  return closeReceipt(device, call, request);
}

}  // namespace closing_commands
