#pragma once

#include "DeviceCall.h"
#include "DeviceModes.h"
#include "ModelProfile.h"
#include "Passwords.h"

#include <span>
#include <string_view>

// The methods the register carries out: who may call each, in which modes, and the
// function that does it. Each area of the device keeps its rows in a table of its own;
// a method in none of them is not supported.
struct Command {
  std::string_view method;
  Access access;
  mode::Mask modes;
  CommandHandler run;
};

// The mode sets the tables use most.
namespace command_modes {
constexpr mode::Mask Any = mode::any;
constexpr mode::Mask Idle = mode::only({mode::ShiftClosed});
constexpr mode::Mask DateEntry = mode::only({mode::ShiftClosed, mode::DateEntered});
// Text lines and feeds go on the paper in a shift and inside an open receipt as well; a
// cut would split the receipt, so it waits for the receipt to close.
constexpr mode::Mask Printing =
    mode::only({mode::ShiftOpen, mode::ShiftExpired, mode::ShiftClosed, mode::DocumentOpen});
constexpr mode::Mask Cutting = mode::only({mode::ShiftOpen, mode::ShiftExpired, mode::ShiftClosed});
}  // namespace command_modes

// The tables of the fiscal storage (emulator/fiscal) and of shifts, receipts, registers
// and reports (emulator/sales).
std::span<const Command> fiscalStorageCommands();
std::span<const Command> salesCommands();
// The storage's marking-code checks and sale notifications (emulator/marking).
std::span<const Command> markingCommands();
// The commands of the fiscal-memory model (emulator/fiscalmemory), which take precedence
// on that model.
std::span<const Command> fiscalMemoryCommands();

const Command* findCommand(std::string_view method);
// The model's own command first, then the family's.
const Command* findCommand(std::string_view method, const ModelProfile& profile);
