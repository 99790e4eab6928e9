#include "SalesCommands.h"

#include "Device.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"

namespace register_commands {

std::int32_t getCashReg(Device& device, Call& call) {
  const auto reading = registers::cash(device.store, call.properties.RegisterNumber());
  if (!reading) return result::InvalidParameters;
  call.properties.setContentsOfCashRegister(Currency::fromScaled(reading->value));
  call.properties.setNameCashReg(reading->name);
  return result::Ok;
}

std::int32_t getOperationReg(Device& device, Call& call) {
  const auto reading = registers::operation(device.store, call.properties.RegisterNumber());
  if (!reading) return result::InvalidParameters;
  call.properties.setContentsOfOperationRegister(std::int32_t(reading->value));
  call.properties.setNameOperationReg(reading->name);
  return result::Ok;
}

std::int32_t getCashRegEx(Device& device, Call& call) {
  const int number = call.properties.RegisterNumber();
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
  out.setSumm1(registers::cashAmount(device.store, NonClearable + int(ReceiptType::Sale)));
  out.setSumm2(registers::cashAmount(device.store, NonClearable + int(ReceiptType::ReturnSale)));
  out.setSumm3(registers::cashAmount(device.store, NonClearable + int(ReceiptType::Buy)));
  out.setSumm4(registers::cashAmount(device.store, NonClearable + int(ReceiptType::ReturnBuy)));
  return result::Ok;
}

}  // namespace register_commands
