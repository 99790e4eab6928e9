#pragma once

#include "DeviceCall.h"

// The commands of shifts, receipts, registers, reports and the cash drawer, one function
// each, grouped by the file that implements them. Passwords and modes are checked before
// a handler runs (SalesCommandTable.cpp); each handler checks its inputs and the rest of
// the state and commits its change at once or answers a code and changes nothing.

namespace shift_commands {
std::int32_t openSession(Device& device, Call& call);
std::int32_t beginOpenSession(Device& device, Call& call);
std::int32_t beginCloseSession(Device& device, Call& call);
std::int32_t getCurrentSessionParams(Device& device, Call& call);
std::int32_t countersSync(Device& device, Call& call);
}  // namespace shift_commands

namespace report_commands {
std::int32_t reportWithoutCleaning(Device& device, Call& call);
std::int32_t reportWithCleaning(Device& device, Call& call);
std::int32_t zReportInBuffer(Device& device, Call& call);
std::int32_t zReportFromBuffer(Device& device, Call& call);
std::int32_t departmentReport(Device& device, Call& call);
std::int32_t taxReport(Device& device, Call& call);
std::int32_t operationRegReport(Device& device, Call& call);
std::int32_t cashierReport(Device& device, Call& call);
std::int32_t hourlyReport(Device& device, Call& call);
std::int32_t wareReport(Device& device, Call& call);
}  // namespace report_commands

namespace receipt_commands {
std::int32_t openCheck(Device& device, Call& call);
std::int32_t sale(Device& device, Call& call);
std::int32_t buy(Device& device, Call& call);
std::int32_t returnSale(Device& device, Call& call);
std::int32_t returnBuy(Device& device, Call& call);
std::int32_t saleEx(Device& device, Call& call);
std::int32_t storno(Device& device, Call& call);
std::int32_t discount(Device& device, Call& call);
std::int32_t charge(Device& device, Call& call);
std::int32_t stornoDiscount(Device& device, Call& call);
std::int32_t stornoCharge(Device& device, Call& call);
std::int32_t excisableOperation(Device& device, Call& call);
std::int32_t checkSubTotal(Device& device, Call& call);
std::int32_t cancelCheck(Device& device, Call& call);
std::int32_t repeatDocument(Device& device, Call& call);
}  // namespace receipt_commands

namespace closing_commands {
std::int32_t closeCheck(Device& device, Call& call);
std::int32_t closeCheckEx(Device& device, Call& call);
std::int32_t closeCheckWithKPK(Device& device, Call& call);
std::int32_t closeCheckBel(Device& device, Call& call);
std::int32_t fnCloseCheckEx(Device& device, Call& call);
}  // namespace closing_commands

namespace fn_receipt_commands {
std::int32_t fnOperation(Device& device, Call& call);
std::int32_t openCheckCorrection(Device& device, Call& call);
std::int32_t beginCorrectionReceipt(Device& device, Call& call);
std::int32_t buildCorrectionReceipt(Device& device, Call& call);
std::int32_t buildCorrectionReceipt2(Device& device, Call& call);
}  // namespace fn_receipt_commands

// A stored fiscal document printed again.
namespace stored_document_commands {
std::int32_t printDocument(Device& device, Call& call);
}  // namespace stored_document_commands

// Tags the caller adds to the item last registered in the open receipt.
namespace item_tag_commands {
std::int32_t sendTagOperation(Device& device, Call& call);
std::int32_t sendStlvTagOperation(Device& device, Call& call);
std::int32_t sendTlvOperation(Device& device, Call& call);
}  // namespace item_tag_commands

namespace cash_commands {
std::int32_t cashIncome(Device& device, Call& call);
std::int32_t cashOutcome(Device& device, Call& call);
std::int32_t openDrawer(Device& device, Call& call);
}  // namespace cash_commands

namespace register_commands {
std::int32_t getCashReg(Device& device, Call& call);
std::int32_t getOperationReg(Device& device, Call& call);
std::int32_t getCashRegEx(Device& device, Call& call);
std::int32_t getNonClearableSumm(Device& device, Call& call);
std::int32_t getNonClearableSummEx(Device& device, Call& call);
}  // namespace register_commands

namespace ware_commands {
std::int32_t readWare(Device& device, Call& call);
std::int32_t updateWare(Device& device, Call& call);
std::int32_t removeWare(Device& device, Call& call);
std::int32_t getWareBaseCashRegs(Device& device, Call& call);
}  // namespace ware_commands
