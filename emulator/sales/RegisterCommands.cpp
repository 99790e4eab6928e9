/*
 * Answers register queries. Each reads one register or non-clearable total from the device's
 * stored state and writes it into the call's properties. A register number or check type out of
 * range gets InvalidParameters, and no handler changes state.
 */
#include "SalesCommands.h"

#include "Device.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"

#include <array>

namespace register_commands {
namespace {

// The CheckType that asks for correction totals instead of one receipt type's payments.
constexpr int CorrectionCheckType = 5;

}  // namespace


std::int32_t getCashReg(Device& device, Call& call) {
  // registers::cash refuses numbers outside 0 to CashCount − 1, which is answered as
  // InvalidParameters. The value comes back as a scaled integer and is turned back into a
  // Currency.
  const auto reading = registers::cash(device.store, call.properties.RegisterNumber());
  if (!reading) return result::InvalidParameters;
  call.properties.setContentsOfCashRegister(Currency::fromScaled(reading->value));
  call.properties.setNameCashReg(reading->name);
  return result::Ok;
}

std::int32_t getOperationReg(Device& device, Call& call) {
  const auto reading = registers::operation(device.store, call.properties.RegisterNumber());
  if (!reading) return result::InvalidParameters;
  // Operation registers hold counts, so the value goes out as a 32-bit integer, not as money.
  call.properties.setContentsOfOperationRegister(std::int32_t(reading->value));
  call.properties.setNameOperationReg(reading->name);
  return result::Ok;
}

std::int32_t getCashRegEx(Device& device, Call& call) {
  const int number = call.properties.RegisterNumber();
  // Extended registers are numbered from ExtendedFirst to ExtendedLast, not from zero.
  const auto reading = registers::extended(device.store, number);
  if (!reading) return result::InvalidParameters;
  call.properties.setContentsOfCashRegister(Currency::fromScaled(reading->value));
  call.properties.setNameCashRegEx(reading->name);
  return result::Ok;
}

// The storage's totals since its registration: income, return of income, expense, return
// of expense.
std::int32_t getNonClearableSumm(Device& device, Call& call) {
  using registers::NonClearable;
  PropertyBag& out = call.properties;
  // Each kept total sits at NonClearable plus the receipt type's value, so the four reads follow
  // the enum values of the types.
  out.setSumm1(registers::cashAmount(device.store, NonClearable + int(ReceiptType::Sale)));
  out.setSumm2(registers::cashAmount(device.store, NonClearable + int(ReceiptType::ReturnSale)));
  out.setSumm3(registers::cashAmount(device.store, NonClearable + int(ReceiptType::Buy)));
  out.setSumm4(registers::cashAmount(device.store, NonClearable + int(ReceiptType::ReturnBuy)));
  return result::Ok;
}

// The same totals in detail. CheckType 1 to 4 (income, return of income, expense, return
// of expense) gives the receipts of that type by payment type in Summ1 to Summ16; 5 gives
// the corrections of the four types in Summ1 to Summ4.
std::int32_t getNonClearableSummEx(Device& device, Call& call) {
  PropertyBag& out = call.properties;
  // Member pointers let the loops below fill Summ1 to Summ16 by index.
  const std::array setters = {&PropertyBag::setSumm1,  &PropertyBag::setSumm2,
                              &PropertyBag::setSumm3,  &PropertyBag::setSumm4,
                              &PropertyBag::setSumm5,  &PropertyBag::setSumm6,
                              &PropertyBag::setSumm7,  &PropertyBag::setSumm8,
                              &PropertyBag::setSumm9,  &PropertyBag::setSumm10,
                              &PropertyBag::setSumm11, &PropertyBag::setSumm12,
                              &PropertyBag::setSumm13, &PropertyBag::setSumm14,
                              &PropertyBag::setSumm15, &PropertyBag::setSumm16};
  // Maps CheckType 1 to 4 onto receipt types by position: CheckType 3 reads the Buy totals.
  const std::array bySign = {ReceiptType::Sale, ReceiptType::ReturnSale, ReceiptType::Buy,
                             ReceiptType::ReturnBuy};
  const int checkType = out.CheckType();
  if (checkType == CorrectionCheckType) {
    for (std::size_t i = 0; i < bySign.size(); ++i)
      (out.*setters[i])(registers::nonClearableCorrection(device.store, bySign[i]));
    // Summ5 to Summ16 are set to zero so they don't keep whatever the bag held before.
    for (std::size_t i = bySign.size(); i < setters.size(); ++i) (out.*setters[i])(Currency());
    return result::Ok;
  }
  if (checkType < 1 || checkType > int(bySign.size())) return result::InvalidParameters;
  // Payment types 1 to PaymentTypeCount fill Summ1 onward, indexing setters, so PaymentTypeCount
  // must not exceed its 16 entries.
  for (int paymentType = 1; paymentType <= registers::PaymentTypeCount; ++paymentType)
    (out.*setters[paymentType - 1])(
        registers::nonClearablePayment(device.store, bySign[checkType - 1], paymentType));
  return result::Ok;
}

}  // namespace register_commands
