#include "SalesCommands.h"

#include "Device.h"
#include "FiscalStorage.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"
#include "SalesSupport.h"
#include "Shift.h"
#include "ShiftOpening.h"
#include "StateStore.h"

namespace shift_commands {

std::int32_t openSession(Device& device, Call& call) {
  const int number = shift::currentNumber(device.store);
  StateChange change;
  const auto opened = openShift(device, change, sales::operatorOf(call.properties));
  if (const auto* refused = std::get_if<std::int32_t>(&opened)) return *refused;
  if (const std::int32_t code = sales::commit(device, change)) return code;
  const auto& document = std::get<fiscal::IssuedDocument>(opened);
  call.properties.setDocumentNumber(std::int32_t(document.number));
  call.properties.setFiscalSign(std::int32_t(document.fiscalSign));
  call.properties.setSessionNumber(number);
  return result::Ok;
}

// The storage is asked whether it can take the shift's document; the document itself comes
// with OpenSession or the report with clearing.
std::int32_t beginOpenSession(Device& device, Call&) { return fiscal::checkCanIssue(device); }

std::int32_t beginCloseSession(Device& device, Call&) { return fiscal::checkCanIssue(device); }

std::int32_t getCurrentSessionParams(Device& device, Call& call) {
  using namespace registers;
  const bool open = shift::isOpen(device.store);
  std::int64_t receipts = count(device.store, CorrectionReceipts);
  for (int type = 0; type < ReceiptTypeCount; ++type)
    receipts += count(device.store, ReceiptCount + type);
  PropertyBag& out = call.properties;
  out.setFNSessionState(open ? 1 : 0);
  out.setSessionNumber(open ? shift::currentNumber(device.store)
                            : shift::lastClosedNumber(device.store));
  // The number the next receipt of the shift takes.
  out.setReceiptNumber(std::int32_t(receipts + 1));
  return result::Ok;
}

// The register's shift follows the storage's: a shift the storage has closed (or opened)
// by itself is closed (or opened) here too.
std::int32_t countersSync(Device& device, Call&) {
  const bool registerOpen = shift::isOpen(device.store);
  const bool storageOpen = fiscal::shiftOpen(device);
  if (registerOpen == storageOpen) return result::Ok;
  StateChange change;
  if (storageOpen)
    shift::open(change, device.clock.now());
  else
    shift::close(change, device.store);
  return sales::commit(device, change);
}

}  // namespace shift_commands
