/*
 * Holds the core command table and looks a method up by name across it and the other areas'
 * tables. Each row pairs a method name with the access level and mode set it needs and with its
 * handler. findCommand searches the core, fiscal storage, sales, marking and graphics tables in
 * that order and returns the first row whose name matches exactly, or null. The profile-aware form
 * first tries the fiscal-memory table when the model has fiscal memory, so that table's rows
 * shadow same-named rows elsewhere.
 */
#include "CommandTable.h"

#include "CommandHandlers.h"
#include "GraphicsCommands.h"

#include <algorithm>

namespace {

using enum Access;
using namespace command_modes;

// Rows are found by linear search and are not sorted. Order matters only for a repeated name: the
// first row wins, and a core row hides a same-named row in any later table.
const Command coreCommands[] = {
    {"Beep", Operator, Any, printer_commands::beep},
    {"ConfirmDate", SystemAdministrator, Any, clock_commands::confirmDate},
    {"ContinuePrint", Operator, Any, printer_commands::continuePrint},
    {"CutCheck", Operator, Cutting, printer_commands::cutCheck},
    {"DampRequest", SystemAdministrator, Any, dump_commands::dampRequest},
    {"FeedDocument", Operator, Printing, printer_commands::feedDocument},
    {"GetData", SystemAdministrator, Any, dump_commands::getData},
    {"GetDeviceMetrics", Anyone, Any, model_commands::getDeviceMetrics},
    {"GetECRStatus", Operator, Any, status_commands::getECRStatus},
    {"GetExchangeParam", SystemAdministrator, Any, service_commands::getExchangeParam},
    {"GetFieldStruct", SystemAdministrator, Any, table_commands::getFieldStruct},
    {"GetFontMetrics", SystemAdministrator, Any, font_commands::getFontMetrics},
    {"GetShortECRStatus", Operator, Any, status_commands::getShortECRStatus},
    {"GetTableStruct", SystemAdministrator, Any, table_commands::getTableStruct},
    {"InitEEPROM", SystemAdministrator, Idle, service_commands::initEEPROM},
    {"InitTable", SystemAdministrator, Idle, table_commands::initTable},
    {"LoadBlockOnSDCard", SystemAdministrator, Any, sd_card_commands::loadBlockOnSDCard},
    {"InterruptDataStream", SystemAdministrator, Any, dump_commands::interruptDataStream},
    {"PrintString", Operator, Printing, printer_commands::printString},
    {"PrintStringWithFont", Operator, Printing, printer_commands::printStringWithFont},
    {"PrintStringWithWrap", Operator, Printing, printer_commands::printStringWithWrap},
    {"PrintWideString", Operator, Printing, printer_commands::printWideString},
    {"ReadErrorDescription", Anyone, Any, model_commands::readErrorDescription},
    {"ReadLoaderVersion", Anyone, Any, service_commands::readLoaderVersion},
    {"ReadModelParam", Anyone, Any, model_commands::readModelParam},
    {"ReadModelParamValue", Anyone, Any, model_commands::readModelParamValue},
    {"ReadSerialNumber", Anyone, Any, model_commands::readSerialNumber},
    {"ReadTable", SystemAdministrator, Any, table_commands::readTable},
    {"RebootKKT", SystemAdministrator, Any, service_commands::rebootKKT},
    {"ResetAuthKey", SystemAdministrator, Any, auth_commands::resetAuthKey},
    {"ResetECR", Operator, Any, service_commands::resetECR},
    {"ResetSettings", SystemAdministrator, Idle, service_commands::resetSettings},
    {"ResetSummary", SystemAdministrator, Idle, service_commands::resetSummary},
    {"RewriteAuthKey", SystemAdministrator, Any, auth_commands::rewriteAuthKey},
    {"SetDate", SystemAdministrator, DateEntry, clock_commands::setDate},
    {"SetExchangeParam", SystemAdministrator, Idle, service_commands::setExchangeParam},
    {"SetSCPassword", Anyone, Idle, service_commands::setSCPassword},
    {"SetSerialNumber", SystemAdministrator, Idle, model_commands::setSerialNumber},
    {"SetTime", SystemAdministrator, Idle, clock_commands::setTime},
    {"WaitForPrinting", Operator, Any, printer_commands::waitForPrinting},
    {"WriteAuthKey", SystemAdministrator, Any, auth_commands::writeAuthKey},
    {"WriteTable", TableEditor, Idle, table_commands::writeTable},
    // The printer's own documents and its memory of printed lines.
    {"ClearPrintBuffer", Operator, Any, printer_documents::clearPrintBuffer},
    {"CloseNonFiscalDocument", Operator, Printing, printer_documents::closeNonFiscalDocument},
    {"FinishDocument", Operator, Printing, printer_documents::finishDocument},
    {"GetIBMStatus", Operator, Any, ibm_status::getIBMStatus},
    {"GetShortIBMStatus", Operator, Any, ibm_status::getShortIBMStatus},
    {"InterruptTest", Operator, Any, printer_documents::interruptTest},
    {"LoadFont", SystemAdministrator, Idle, font_commands::loadFont},
    {"ReadFontHash", SystemAdministrator, Any, font_commands::readFontHash},
    {"ResetFont", SystemAdministrator, Idle, font_commands::resetFont},
    {"JournalOperation", Operator, Cutting, printer_documents::journalOperation},
    {"CloseScreen", Operator, Any, printer_commands::closeScreen},
    {"OpenScreen", Operator, Any, printer_commands::openScreen},
    {"OutputReceipt", Operator, Cutting, printer_commands::outputReceipt},
    {"OpenNonfiscalDocument", Operator, Cutting, printer_documents::openNonfiscalDocument},
    {"PrintAttribute", Operator, Printing, printer_documents::printAttribute},
    {"PrintCliche", Operator, Printing, printer_documents::printCliche},
    {"PrintDocumentTitle", Operator, Printing, printer_documents::printDocumentTitle},
    {"PrintTrailer", Operator, Printing, printer_documents::printTrailer},
    {"ReadPrintBufferLine", Operator, Any, printer_documents::readPrintBufferLine},
    {"ReadPrintBufferLineNumber", Operator, Any, printer_documents::readPrintBufferLineNumber},
    {"Test", Operator, Cutting, printer_documents::test},
};

}  // namespace

const Command* findCommand(std::string_view method) {
  // The search stops at the first area holding the name, so the order of this list decides which
  // table wins for a repeated name.
  for (const std::span<const Command> area :
       {std::span<const Command>(coreCommands), fiscalStorageCommands(), salesCommands(),
        markingCommands(), graphicsCommands()}) {
    const auto found = std::ranges::find(area, method, &Command::method);
    // The pointer points into the area's own table, so it stays valid as long as that table does.
    if (found != area.end()) return &*found;
  }
  return nullptr;
}

const Command* findCommand(std::string_view method, const ModelProfile& profile) {
  // fiscalMemoryCommands() is called once for the search and once for end(); the comparison relies
  // on both calls giving a span over the same table.
  if (profile.fiscalMemory) {
    const auto found = std::ranges::find(fiscalMemoryCommands(), method, &Command::method);
    if (found != fiscalMemoryCommands().end()) return &*found;
  }
  // Models without fiscal memory, and methods that table lacks, fall through to the ordinary
  // search.
  return findCommand(method);
}
