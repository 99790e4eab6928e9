#pragma once

#include "DeviceCall.h"

// The storage's marking-code commands: checking a code and putting it on an item
// (CodeCommands.cpp), and the sale notifications (NotificationCommands.cpp).

namespace code_commands {
std::int32_t sendItemCodeData(Device& device, Call& call);
std::int32_t sendItemBarcode(Device& device, Call& call);
std::int32_t checkItemBarcode(Device& device, Call& call);
std::int32_t acceptMarkingCode(Device& device, Call& call);
std::int32_t declineMarkingCode(Device& device, Call& call);
std::int32_t clearBuffer(Device& device, Call& call);
std::int32_t getWorkStatus(Device& device, Call& call);
}  // namespace code_commands

namespace notification_commands {
std::int32_t beginRead(Device& device, Call& call);
std::int32_t readBlock(Device& device, Call& call);
std::int32_t confirmRead(Device& device, Call& call);
std::int32_t getExchangeStatus(Device& device, Call& call);
}  // namespace notification_commands
