#pragma once

#include "DeviceCall.h"

#include <cstdint>

struct Command;
struct Device;

// The tax inspector's commands carry the inspector's password in Password. On the model
// with the password lock a wrong one blocks the register until the right one is given;
// while blocked it refuses everything but the inspector's commands and the status.
namespace tax_inspector {

// Ok, with EnteredTaxPassword set to the password and any block lifted, or WrongPassword
// with the block committed before it is answered.
std::int32_t admit(Device& device, Call& call);
// BlockedByTaxPassword for a command the block stops, else Ok.
std::int32_t refuseWhileBlocked(const Device& device, const Command& command);

}  // namespace tax_inspector
