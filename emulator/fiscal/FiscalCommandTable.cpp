#include "CommandTable.h"

std::span<const Command> fiscalStorageCommands() { return {}; }
