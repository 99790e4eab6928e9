/*
 * Keeps the shift as two keys of the state store: the opening time, whose presence means the shift
 * is open, and the number of the last shift closed. open, close and restartNumbering only write
 * into a StateChange, which takes effect when the caller commits it.
 */
#include "Shift.h"

#include "Device.h"
#include "SalesRegisters.h"
#include "StateStore.h"

namespace shift {
namespace {

const QString OpenedAtKey = QStringLiteral("shift/openedAt");
const QString LastClosedKey = QStringLiteral("shift/lastClosed");

}  // namespace

bool isOpen(const StateStore& store) { return store.value(OpenedAtKey).has_value(); }

std::optional<QDateTime> openedAt(const StateStore& store) {
  const auto text = store.value(OpenedAtKey);
  if (!text) return std::nullopt;
  // A stored text that fails to parse gives an invalid QDateTime, not nullopt.
  return QDateTime::fromString(*text, Qt::ISODate);
}

int lastClosedNumber(const StateStore& store) {
  // A missing key reads as 0, so the first shift is number 1.
  return int(store.number(LastClosedKey).value_or(0));
}

int currentNumber(const StateStore& store) { return lastClosedNumber(store) + 1; }

bool isExpired(const Device& device) {
  const auto opened = openedAt(device.store);
  // The limit is strict: exactly 86400 seconds is still fresh.
  return opened && opened->secsTo(device.clock.now()) > MaxDurationSecs;
}

void open(StateChange& change, const QDateTime& at) {
  change.put(OpenedAtKey, at.toString(Qt::ISODate));
}

void close(StateChange& change, const StateStore& store) {
  change.remove(OpenedAtKey);
  // The number comes from the store, not from change, so it is one above the last closed shift
  // committed.
  change.put(LastClosedKey, lastClosedNumber(store) + 1);
  registers::clearShift(change);
}

void restartNumbering(StateChange& change) { change.remove(LastClosedKey); }

}  // namespace shift
