#pragma once

#include "Receipt.h"

#include <array>
#include <cstdint>
#include <optional>

class PropertyBag;
class StateChange;
struct Device;

// What the sales commands share: committing, the 24-hour limit, reading tax groups and
// amounts from the caller's properties.
namespace sales {

// Ok, or StorageFailure when the change could not be committed (then nothing changed).
std::int32_t commit(Device& device, const StateChange& change);
// ShiftOver24Hours once the open shift has run for more than 24 hours, else Ok.
std::int32_t shiftFresh(const Device& device);
// Tax1 … Tax4 when each is 0 or a row of the tax rates table.
std::optional<std::array<int, 4>> taxGroups(const PropertyBag& in);
// An amount a caller may pay or register: not negative, whole kopecks, at most MaxAmount.
bool validAmount(Currency amount);
// The rate of a tax group in hundredths of a percent, from the tax rates table.
int taxRate(const Device& device, int group);
// One tax system of the table of tax systems (a single bit), and one the storage is
// registered with.
bool registeredTaxSystem(const Device& device, int taxSystem);
// The cashier's number the command was admitted with.
int operatorOf(const PropertyBag& in);

}  // namespace sales
