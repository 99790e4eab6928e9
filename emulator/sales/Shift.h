#pragma once

#include <QDateTime>

#include <cstdint>
#include <optional>

class StateChange;
class StateStore;
struct Device;

// The register's shift: opened by OpenSession, closed by the report with clearing. Its
// number counts from 1; SessionNumber reports the last shift closed.
namespace shift {

constexpr std::int64_t MaxDurationSecs = 24 * 60 * 60;

bool isOpen(const StateStore& store);
// When the open shift was opened, on the device clock.
std::optional<QDateTime> openedAt(const StateStore& store);
// The number of the last shift closed (0 before the first).
int lastClosedNumber(const StateStore& store);
// The open shift's number, or the number the next shift will take.
int currentNumber(const StateStore& store);
// The shift has been open for more than 24 hours by the device clock.
bool isExpired(const Device& device);

void open(StateChange& change, const QDateTime& at);
// Closes the shift and clears its registers.
void close(StateChange& change, const StateStore& store);
// With the shift closed: the next shift opened is number 1 again.
void restartNumbering(StateChange& change);

}  // namespace shift
