/*
 * Mirrors the storage's OFD queue into the device's exchange table by staging fields in a caller's
 * StateChange; nothing reaches the store until the caller commits that change. Scalar fields are
 * written to row 1 through put. The log is a run of string fields in tables::ofdExchange, running
 * from FirstExchangeLogLine (the newest) to LastExchangeLogLine. Each log addition reads the
 * current lines from the store, not from the staged change, and shifts them down by one.
 */
#include "ExchangeTable.h"

#include "Device.h"
#include "DeviceTables.h"
#include "StateStore.h"

namespace fiscal::exchange_table {
namespace {

// Table dates carry no seconds; log lines use their own format, which does.
const QString DateFormat = QStringLiteral("dd.MM.yyyy HH:mm");

void put(const Device& device, StateChange& change, NamedField field, const FieldValue& value) {
  device_tables::stage(change, *device.profile, field, 1, value);
}

// The exchange log's lines, by their number in the table.
void putLogLine(const Device& device, StateChange& change, int number, const QString& text) {
  device_tables::stage(change, *device.profile, tables::ofdExchange, 1, number, text);
}

QString logLine(const Device& device, int number) {
  return std::get<QString>(
      device_tables::read(device.store, *device.profile, tables::ofdExchange, 1, number));
}

// A log line: the time, then the event, cut to the field's 64 characters.
constexpr int LogLineWidth = 64;
// "dd.MM.yyyy HH:mm:ss" is 19 characters. With the space after it, an event keeps 64 − 19 − 1 = 44
// characters.
constexpr int LogTimeWidth = 19;

QString logText(const QString& event) { return event.left(LogLineWidth - LogTimeWidth - 1); }

QString logStamped(const QDateTime& at, const QString& event) {
  return at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + u' ' + logText(event);
}

// The newest line first; the oldest falls off the end.
void addLogLine(const Device& device, StateChange& change, const QDateTime& at,
                const QString& event) {
  const int firstLine = fieldOf(NamedField::FirstExchangeLogLine).number;
  // Working from the last line upward, each line takes its predecessor's stored text, so the
  // stored last line is dropped before the first line is overwritten.
  for (int line = fieldOf(NamedField::LastExchangeLogLine).number; line > firstLine; --line)
    putLogLine(device, change, line, logLine(device, line - 1));
  putLogLine(device, change, firstLine, logStamped(at, event));
}

}  // namespace

void putQueue(const Device& device, StateChange& change, std::uint32_t waiting,
              const std::optional<FirstWaiting>& first) {
  put(device, change, NamedField::ExchangeWaiting, std::int64_t(waiting));
  // With nothing waiting, the number is 0 and the date is empty.
  put(device, change, NamedField::ExchangeFirstNumber, std::int64_t(first ? first->number : 0));
  put(device, change, NamedField::ExchangeFirstDate,
      first ? first->dateTime.toString(DateFormat) : QString());
}

void putExchange(const Device& device, StateChange& change, const QDateTime& at,
                 std::uint32_t number) {
  put(device, change, NamedField::LastExchange, at.toString(DateFormat));
  addLogLine(device, change, at, QStringLiteral("квитанция ОФД на ФД %1").arg(number));
}

void putReached(const Device& device, StateChange& change, bool reached, int answerCode) {
  put(device, change, NamedField::ExchangeConnected, std::int64_t(reached ? 1 : 0));
  // Any nonzero code raises the error flag; the code itself is kept alongside it.
  put(device, change, NamedField::ExchangeAnswerError, std::int64_t(answerCode != 0 ? 1 : 0));
  put(device, change, NamedField::ExchangeAnswerCode, std::int64_t(answerCode));
}

void putFailure(const Device& device, StateChange& change, const QDateTime& at,
                const QString& why) {
  const int firstLine = fieldOf(NamedField::FirstExchangeLogLine).number;
  const QString last = logLine(device, firstLine);
  // Compares the stored first line's text after its stamp and space with the new event, cut the
  // same way. On a match only the time is renewed, so a repeated failure keeps a single line
  // instead of filling the log.
  if (last.size() > LogTimeWidth && last.mid(LogTimeWidth + 1) == logText(why)) {
    putLogLine(device, change, firstLine, logStamped(at, why));
    return;
  }
  addLogLine(device, change, at, why);
}

bool reached(const Device& device) {
  // Any nonzero stored value counts as reached.
  return std::get<std::int64_t>(device_tables::read(device.store, *device.profile,
                                                    NamedField::ExchangeConnected)) != 0;
}

}  // namespace fiscal::exchange_table
