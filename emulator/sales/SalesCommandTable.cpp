/*
 * Lists the sales commands by name with the access level and the device modes each one needs, and
 * the handler that serves it. Password and mode are checked against a row before its handler runs,
 * and the handler still checks finer conditions itself. The masks group the states of the shift
 * and the receipt; ShiftOpen covers an expired shift too, so cash can move and the shift can be
 * closed after it expires.
 */
#include "CommandTable.h"

#include "SalesCommands.h"

namespace {

using enum Access;

// The mode sets of shifts and receipts.
constexpr mode::Mask ShiftOpen = mode::only({mode::ShiftOpen, mode::ShiftExpired});
// Opening a shift needs it closed.
constexpr mode::Mask ShiftClosed = mode::only({mode::ShiftClosed});
// The receipt operations that only act on a receipt already open: discounts, charges, cancelling,
// tags and the closes.
constexpr mode::Mask InReceipt = mode::only({mode::DocumentOpen});
// A receipt may open the shift itself when table 1 says so; the handler refuses otherwise.
constexpr mode::Mask ReceiptOpening =
    mode::only({mode::ShiftOpen, mode::ShiftExpired, mode::ShiftClosed});
// Includes an open receipt because an item joins it, and the other shift states because an item
// without an open receipt opens one (receipt_editing::add).
constexpr mode::Mask ItemEntry =
    mode::only({mode::ShiftOpen, mode::ShiftExpired, mode::ShiftClosed, mode::DocumentOpen});
// Every shift state but an open receipt, so reports, ware edits and repeated documents can't
// interrupt a receipt.
constexpr mode::Mask NoReceipt =
    mode::only({mode::ShiftOpen, mode::ShiftExpired, mode::ShiftClosed});
// The same set as ItemEntry, kept under its own name for commands that aren't receipt operations
// but may run during a receipt, such as opening the drawer.
constexpr mode::Mask Working =
    mode::only({mode::ShiftOpen, mode::ShiftExpired, mode::ShiftClosed, mode::DocumentOpen});
// Any mode at all, for the read-only queries of registers, wares and session parameters.
constexpr mode::Mask Any = mode::any;

// Some names share a handler: OpenCheckNDS20 runs openCheck, FNOpenCheckCorrectionNDS20 runs
// openCheckCorrection, and SysAdminCancelCheck runs cancelCheck. SysAdminCancelCheck and
// FNCountersSync are the only rows that need SystemAdministrator.
const Command rows[] = {
    {"Buy", Operator, ItemEntry, receipt_commands::buy},
    {"CancelCheck", Operator, InReceipt, receipt_commands::cancelCheck},
    {"CashIncome", Operator, ShiftOpen, cash_commands::cashIncome},
    {"CashOutcome", Operator, ShiftOpen, cash_commands::cashOutcome},
    {"Charge", Operator, InReceipt, receipt_commands::charge},
    {"CheckSubTotal", Operator, InReceipt, receipt_commands::checkSubTotal},
    {"CloseCheck", Operator, InReceipt, closing_commands::closeCheck},
    {"CloseCheckBel", Operator, InReceipt, closing_commands::closeCheckBel},
    {"CloseCheckEx", Operator, InReceipt, closing_commands::closeCheckEx},
    {"CloseCheckWithKPK", Operator, InReceipt, closing_commands::closeCheckWithKPK},
    {"Discount", Operator, InReceipt, receipt_commands::discount},
    {"ExcisableOperation", Operator, ItemEntry, receipt_commands::excisableOperation},
    {"FNBeginCloseSession", Operator, ShiftOpen, shift_commands::beginCloseSession},
    {"FNBeginCorrectionReceipt", Operator, ShiftOpen, fn_receipt_commands::beginCorrectionReceipt},
    {"FNBeginOpenSession", Operator, ShiftClosed, shift_commands::beginOpenSession},
    {"FNBuildCorrectionReceipt", Operator, ShiftOpen, fn_receipt_commands::buildCorrectionReceipt},
    {"FNBuildCorrectionReceipt2", Operator, ShiftOpen,
     fn_receipt_commands::buildCorrectionReceipt2},
    {"FNCloseCheckEx", Operator, InReceipt, closing_commands::fnCloseCheckEx},
    {"FNCountersSync", SystemAdministrator, NoReceipt, shift_commands::countersSync},
    {"FNGetCurrentSessionParams", Operator, Any, shift_commands::getCurrentSessionParams},
    {"FNGetNonClearableSumm", Operator, Any, register_commands::getNonClearableSumm},
    {"FNGetNonClearableSummEx", Operator, Any, register_commands::getNonClearableSummEx},
    {"FNOpenCheckCorrection", Operator, ReceiptOpening, fn_receipt_commands::openCheckCorrection},
    {"FNOpenCheckCorrectionNDS20", Operator, ReceiptOpening,
     fn_receipt_commands::openCheckCorrection},
    {"FNOperation", Operator, ItemEntry, fn_receipt_commands::fnOperation},
    {"FNPrintDocument", Operator, NoReceipt, stored_document_commands::printDocument},
    {"FNSendSTLVTagOperation", Operator, InReceipt, item_tag_commands::sendStlvTagOperation},
    {"FNSendTagOperation", Operator, InReceipt, item_tag_commands::sendTagOperation},
    {"FNSendTLVOperation", Operator, InReceipt, item_tag_commands::sendTlvOperation},
    {"GetCashReg", Operator, Any, register_commands::getCashReg},
    {"GetCashRegEx", Operator, Any, register_commands::getCashRegEx},
    {"GetOperationReg", Operator, Any, register_commands::getOperationReg},
    {"GetWareBaseCashRegs", Operator, Any, ware_commands::getWareBaseCashRegs},
    {"OpenCheck", Operator, ReceiptOpening, receipt_commands::openCheck},
    {"OpenCheckNDS20", Operator, ReceiptOpening, receipt_commands::openCheck},
    {"OpenDrawer", Operator, Working, cash_commands::openDrawer},
    {"OpenSession", Operator, ShiftClosed, shift_commands::openSession},
    {"PrintCashierReport", Operator, NoReceipt, report_commands::cashierReport},
    {"PrintDepartmentReport", Operator, NoReceipt, report_commands::departmentReport},
    {"PrintHourlyReport", Operator, NoReceipt, report_commands::hourlyReport},
    {"PrintOperationReg", Operator, NoReceipt, report_commands::operationRegReport},
    {"PrintReportWithCleaning", Operator, ShiftOpen, report_commands::reportWithCleaning},
    {"PrintReportWithoutCleaning", Operator, ShiftOpen, report_commands::reportWithoutCleaning},
    {"PrintTaxReport", Operator, NoReceipt, report_commands::taxReport},
    {"PrintWareReport", Operator, NoReceipt, report_commands::wareReport},
    {"PrintZReportFromBuffer", Operator, NoReceipt, report_commands::zReportFromBuffer},
    {"PrintZReportInBuffer", Operator, ShiftOpen, report_commands::zReportInBuffer},
    {"ReadWare", Operator, Any, ware_commands::readWare},
    {"RemoveWare", Operator, NoReceipt, ware_commands::removeWare},
    {"RepeatDocument", Operator, NoReceipt, receipt_commands::repeatDocument},
    {"ReturnBuy", Operator, ItemEntry, receipt_commands::returnBuy},
    {"ReturnSale", Operator, ItemEntry, receipt_commands::returnSale},
    {"Sale", Operator, ItemEntry, receipt_commands::sale},
    {"SaleEx", Operator, ItemEntry, receipt_commands::saleEx},
    {"Storno", Operator, InReceipt, receipt_commands::storno},
    {"StornoCharge", Operator, InReceipt, receipt_commands::stornoCharge},
    {"StornoDiscount", Operator, InReceipt, receipt_commands::stornoDiscount},
    {"SysAdminCancelCheck", SystemAdministrator, InReceipt, receipt_commands::cancelCheck},
    {"UpdateWare", Operator, NoReceipt, ware_commands::updateWare},
};

}  // namespace

// A view over the static table, valid for the whole run of the program.
std::span<const Command> salesCommands() { return rows; }
