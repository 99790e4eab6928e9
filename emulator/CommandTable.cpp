#include "CommandTable.h"

#include "CommandHandlers.h"

#include <algorithm>

namespace {

using enum Access;
using namespace command_modes;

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
    {"GetFontMetrics", SystemAdministrator, Any, model_commands::getFontMetrics},
    {"GetShortECRStatus", Operator, Any, status_commands::getShortECRStatus},
    {"GetTableStruct", SystemAdministrator, Any, table_commands::getTableStruct},
    {"InitEEPROM", SystemAdministrator, Idle, service_commands::initEEPROM},
    {"InitTable", SystemAdministrator, Idle, table_commands::initTable},
    {"InterruptDataStream", SystemAdministrator, Any, dump_commands::interruptDataStream},
    {"PrintString", Operator, Printing, printer_commands::printString},
    {"PrintStringWithFont", Operator, Printing, printer_commands::printStringWithFont},
    {"PrintStringWithWrap", Operator, Printing, printer_commands::printStringWithWrap},
    {"PrintWideString", Operator, Printing, printer_commands::printWideString},
    {"ReadErrorDescription", Anyone, Any, model_commands::readErrorDescription},
    {"ReadModelParam", Anyone, Any, model_commands::readModelParam},
    {"ReadModelParamValue", Anyone, Any, model_commands::readModelParamValue},
    {"ReadSerialNumber", Anyone, Any, model_commands::readSerialNumber},
    {"ReadTable", SystemAdministrator, Any, table_commands::readTable},
    {"RebootKKT", SystemAdministrator, Any, service_commands::rebootKKT},
    {"ResetECR", Operator, Any, service_commands::resetECR},
    {"ResetSettings", SystemAdministrator, Idle, service_commands::resetSettings},
    {"ResetSummary", SystemAdministrator, Idle, service_commands::resetSummary},
    {"SetDate", SystemAdministrator, DateEntry, clock_commands::setDate},
    {"SetExchangeParam", SystemAdministrator, Idle, service_commands::setExchangeParam},
    {"SetSCPassword", Anyone, Idle, service_commands::setSCPassword},
    {"SetTime", SystemAdministrator, Idle, clock_commands::setTime},
    {"WaitForPrinting", Operator, Any, printer_commands::waitForPrinting},
    {"WriteTable", TableEditor, Idle, table_commands::writeTable},
};

}  // namespace

const Command* findCommand(std::string_view method) {
  for (const std::span<const Command> area :
       {std::span<const Command>(coreCommands), fiscalStorageCommands(), salesCommands()}) {
    const auto found = std::ranges::find(area, method, &Command::method);
    if (found != area.end()) return &*found;
  }
  return nullptr;
}
