/*
 * Lists the marking commands under the names callers use, each with its access level, mode and
 * handler. markingCommands() exposes them as a span. The entries are in alphabetical order of
 * name.
 */
#include "CommandTable.h"

#include "MarkingCommands.h"

namespace {

using enum Access;
using namespace command_modes;

// All eleven commands need Operator access and are allowed in Any mode.
const Command commands[] = {
    {"FNAcceptMakringCode", Operator, Any, code_commands::acceptMarkingCode},
    {"FNBeginReadNotifications", Operator, Any, notification_commands::beginRead},
    {"FNCheckItemBarcode", Operator, Any, code_commands::checkItemBarcode},
    {"FNConfirmNotificationRead", Operator, Any, notification_commands::confirmRead},
    {"FNDeclineMarkingCode", Operator, Any, code_commands::declineMarkingCode},
    {"FNGetKMServerExchangeStatus", Operator, Any, notification_commands::getExchangeStatus},
    {"FNGetMarkingCodeWorkStatus", Operator, Any, code_commands::getWorkStatus},
    {"FNMarkingClearBuffer", Operator, Any, code_commands::clearBuffer},
    {"FNReadNotificationBlock", Operator, Any, notification_commands::readBlock},
    {"FNSendItemBarcode", Operator, Any, code_commands::sendItemBarcode},
    {"FNSendItemCodeData", Operator, Any, code_commands::sendItemCodeData},
};

}  // namespace

// The span views a static array, so it stays valid for the program's whole run.
std::span<const Command> markingCommands() { return commands; }
