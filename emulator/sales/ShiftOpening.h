#pragma once

#include "FiscalStorage.h"

#include <cstdint>
#include <variant>

class StateChange;
struct Device;

// Opening a shift: the storage's opening document, its report on the tape, the shift
// opened; all into change, which the caller commits with its own writes. Used by
// OpenSession, and by the first receipt when the register opens shifts by itself.
std::variant<std::int32_t, fiscal::IssuedDocument> openShift(Device& device, StateChange& change,
                                                             int operatorNumber);
