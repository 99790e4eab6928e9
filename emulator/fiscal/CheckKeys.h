#pragma once

#include <QByteArray>

#include <cstdint>

class StateChange;
struct Device;

// Refreshing the storage's marking-code check keys from the simulated key service
// ([KeyService] of register.ini). The answer's one byte: how many keys were taken (0 to
// 2), 254 when the storage already holds the service's set (a slip says so), 255 when
// the service does not answer. The storage keeps the set it took.
namespace fiscal::check_keys {

constexpr std::uint8_t AlreadyCurrent = 254;
constexpr std::uint8_t NoService = 255;

// Ok with the answer byte appended, or the code that refuses the command.
std::int32_t refresh(Device& device, QByteArray& answer);

// A model that refreshes the keys whenever a shift opens reports in its short status how
// the last refresh went: the result (0 keys taken, 254 the storage had the service's set,
// 255 no service) and the status (bit 0 the storage needs newer keys, bit 1 it holds none
// at all; from bit 2 on, how many keys were taken).
struct ShiftOpeningRefresh {
  std::int32_t result = AlreadyCurrent;
  std::int32_t status = 0;
};

// The refresh of the opening shift, into the shift's change; nothing on other models.
void refreshAtShiftOpening(const Device& device, StateChange& change);
// Before the storage's first shift on such a model: no refresh made (254), with what the
// storage needs.
ShiftOpeningRefresh lastShiftOpeningRefresh(const Device& device);

}  // namespace fiscal::check_keys
