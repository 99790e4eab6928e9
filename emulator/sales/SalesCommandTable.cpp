#include "CommandTable.h"

std::span<const Command> salesCommands() { return {}; }
