/*
 * Keeps the device clock as a millisecond offset from the host clock in the state store, so device
 * time survives restarts and runs on with the host. now adds the offset to the host's UTC time,
 * and every setter computes a new offset from the wanted device time and commits it. A date goes
 * in in two steps. enterDate stores it as ISO text. confirmDate must then match it exactly, and it
 * applies the date and removes the entered text in the same commit.
 */
#include "DeviceClock.h"

#include "ResultCodes.h"
#include "StateStore.h"

namespace {

const QString OffsetKey = QStringLiteral("clock/offsetMs");
const QString EnteredDateKey = QStringLiteral("clock/enteredDate");

// The device counts years with two digits.
bool isDeviceDate(const QDate& date) {
  return date.isValid() && date.year() >= 2000 && date.year() <= 2099;
}

}  // namespace

QDateTime wallClock(const QDate& date, const QTime& time) { return QDateTime(date, time, Qt::UTC); }

bool DeviceClock::start() {
  // A stored offset is kept, even 0; only a missing one is seeded.
  if (store_.number(OffsetKey)) return true;
  StateChange change;
  // Seeds the offset with the host's distance from UTC, so a new device's UTC-held wall clock
  // shows the host's local time; example: a host at UTC+3 stores 10800000.
  change.put(OffsetKey, QDateTime::currentDateTime().offsetFromUtc() * 1000LL);
  return store_.commit(change);
}

QDateTime DeviceClock::now() const {
  return QDateTime::currentDateTimeUtc().addMSecs(store_.number(OffsetKey).value_or(0));
}

std::optional<QDate> DeviceClock::enteredDate() const {
  const auto text = store_.value(EnteredDateKey);
  if (!text) return std::nullopt;
  const QDate date = QDate::fromString(*text, Qt::ISODate);
  if (!date.isValid()) return std::nullopt;
  return date;
}

std::int32_t DeviceClock::enterDate(const QDate& date) {
  if (!isDeviceDate(date)) return result::InvalidDate;
  StateChange change;
  change.put(EnteredDateKey, date.toString(Qt::ISODate));
  return store_.commit(change) ? result::Ok : result::StorageFailure;
}

std::int32_t DeviceClock::confirmDate(const QDate& date) {
  const auto entered = enteredDate();
  if (!entered) return result::DateNotEntered;
  if (date != *entered) return result::DateMismatch;
  // The time of day is taken from the running device clock; only the date changes.
  return setClock(wallClock(date, now().time()), true);
}

std::int32_t DeviceClock::setTime(const QTime& time) {
  if (!time.isValid()) return result::InvalidTime;
  // Milliseconds are dropped: 10:15:30.750 becomes 10:15:30.
  const QTime whole(time.hour(), time.minute(), time.second());
  return setClock(wallClock(now().date(), whole), false);
}

std::int32_t DeviceClock::set(const QDateTime& deviceTime) {
  if (!deviceTime.isValid()) return result::InvalidDate;
  return setClock(deviceTime, true);
}

std::int32_t DeviceClock::setClock(const QDateTime& deviceTime, bool confirmingDate) {
  StateChange change;
  // Example: a device time of 12:00 while the host reads 11:00 UTC stores 3600000.
  change.put(OffsetKey, deviceTime.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch());
  // Setting only the time leaves a pending entered date in place; confirming or setting the full
  // date-time drops it in the same commit.
  if (confirmingDate) dropEnteredDate(change);
  return store_.commit(change) ? result::Ok : result::StorageFailure;
}

void DeviceClock::dropEnteredDate(StateChange& change) { change.remove(EnteredDateKey); }
