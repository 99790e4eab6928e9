/*
 * Declares the handlers of the core command table. They all share the CommandHandler signature, so
 * CommandTable.cpp can keep them as plain function pointers; the auth and SD-card handlers come
 * from the included headers.
 */
#pragma once

#include "AuthKey.h"
#include "DeviceCall.h"
#include "SdCard.h"

// The register's commands, one function each, grouped by the file that implements them.
// Each checks its inputs and the device's state, changes the state and answers a code.
// Passwords and modes are checked before a handler runs (CommandTable.cpp).

namespace status_commands {
std::int32_t getECRStatus(Device& device, Call& call);
std::int32_t getShortECRStatus(Device& device, Call& call);
}  // namespace status_commands

namespace model_commands {
std::int32_t getDeviceMetrics(Device& device, Call& call);
std::int32_t readModelParam(Device& device, Call& call);
std::int32_t readModelParamValue(Device& device, Call& call);
std::int32_t readSerialNumber(Device& device, Call& call);
// The table gives this to the system administrator, and only with the shift closed.
std::int32_t setSerialNumber(Device& device, Call& call);
std::int32_t readErrorDescription(Device& device, Call& call);
}  // namespace model_commands

namespace clock_commands {
// Its mode set also admits the date-entered mode, so it may be called again while an entered date
// waits for confirmation.
std::int32_t setDate(Device& device, Call& call);
// Allowed in any mode; DeviceClock::confirmDate answers DateNotEntered when nothing was entered.
std::int32_t confirmDate(Device& device, Call& call);
// Only with the shift closed. Unlike confirming a date, setting the time leaves any entered date
// pending.
std::int32_t setTime(Device& device, Call& call);
}  // namespace clock_commands

namespace table_commands {
std::int32_t getTableStruct(Device& device, Call& call);
std::int32_t getFieldStruct(Device& device, Call& call);
std::int32_t readTable(Device& device, Call& call);
// The only handler whose row requires the table-editor access level; it runs with the shift closed
// only.
std::int32_t writeTable(Device& device, Call& call);
std::int32_t initTable(Device& device, Call& call);
}  // namespace table_commands

namespace dump_commands {
std::int32_t dampRequest(Device& device, Call& call);
std::int32_t getData(Device& device, Call& call);
std::int32_t interruptDataStream(Device& device, Call& call);
}  // namespace dump_commands

namespace printer_commands {
// The four line-printing handlers run in the Printing mode set, which includes an open document.
std::int32_t printString(Device& device, Call& call);
std::int32_t printStringWithFont(Device& device, Call& call);
std::int32_t printStringWithWrap(Device& device, Call& call);
std::int32_t printWideString(Device& device, Call& call);
std::int32_t feedDocument(Device& device, Call& call);
// cutCheck, outputReceipt, test, journalOperation and openNonfiscalDocument run only in the
// Cutting modes, never inside an open document.
std::int32_t cutCheck(Device& device, Call& call);
std::int32_t outputReceipt(Device& device, Call& call);
std::int32_t openScreen(Device& device, Call& call);
std::int32_t closeScreen(Device& device, Call& call);
std::int32_t waitForPrinting(Device& device, Call& call);
std::int32_t continuePrint(Device& device, Call& call);
std::int32_t beep(Device& device, Call& call);
}  // namespace printer_commands

namespace printer_documents {
std::int32_t openNonfiscalDocument(Device& device, Call& call);
std::int32_t closeNonFiscalDocument(Device& device, Call& call);
std::int32_t printDocumentTitle(Device& device, Call& call);
std::int32_t printCliche(Device& device, Call& call);
std::int32_t printTrailer(Device& device, Call& call);
std::int32_t finishDocument(Device& device, Call& call);
std::int32_t readPrintBufferLineNumber(Device& device, Call& call);
std::int32_t readPrintBufferLine(Device& device, Call& call);
std::int32_t clearPrintBuffer(Device& device, Call& call);
std::int32_t test(Device& device, Call& call);
std::int32_t interruptTest(Device& device, Call& call);
std::int32_t journalOperation(Device& device, Call& call);
std::int32_t printAttribute(Device& device, Call& call);
}  // namespace printer_documents

namespace font_commands {
std::int32_t getFontMetrics(Device& device, Call& call);
std::int32_t loadFont(Device& device, Call& call);
std::int32_t readFontHash(Device& device, Call& call);
std::int32_t resetFont(Device& device, Call& call);
}  // namespace font_commands

namespace ibm_status {
std::int32_t getIBMStatus(Device& device, Call& call);
std::int32_t getShortIBMStatus(Device& device, Call& call);
}  // namespace ibm_status

namespace service_commands {
std::int32_t getExchangeParam(Device& device, Call& call);
std::int32_t setExchangeParam(Device& device, Call& call);
// Callable at any access level, but only with the shift closed.
std::int32_t setSCPassword(Device& device, Call& call);
std::int32_t resetECR(Device& device, Call& call);
// One of the two method names the boot loader still answers; for the administrator only, in any
// mode.
std::int32_t rebootKKT(Device& device, Call& call);
// The other method the boot loader answers; callable at any access level.
std::int32_t readLoaderVersion(Device& device, Call& call);
// These three, and the table's initTable, run only with the shift closed and only for the system
// administrator.
std::int32_t resetSettings(Device& device, Call& call);
std::int32_t resetSummary(Device& device, Call& call);
std::int32_t initEEPROM(Device& device, Call& call);
}  // namespace service_commands
