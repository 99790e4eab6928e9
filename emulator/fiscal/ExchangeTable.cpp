#include "ExchangeTable.h"

#include "Device.h"
#include "DeviceTables.h"
#include "StateStore.h"

namespace fiscal::exchange_table {
namespace {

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

}  // namespace

void putQueue(const Device& device, StateChange& change, std::uint32_t waiting,
              const std::optional<FirstWaiting>& first) {
  put(device, change, NamedField::ExchangeWaiting, std::int64_t(waiting));
  put(device, change, NamedField::ExchangeFirstNumber, std::int64_t(first ? first->number : 0));
  put(device, change, NamedField::ExchangeFirstDate,
      first ? first->dateTime.toString(DateFormat) : QString());
}

void putExchange(const Device& device, StateChange& change, const QDateTime& at,
                 std::uint32_t number) {
  put(device, change, NamedField::LastExchange, at.toString(DateFormat));
  // The newest line first; the oldest falls off the end.
  const int firstLine = fieldOf(NamedField::FirstExchangeLogLine).number;
  for (int line = fieldOf(NamedField::LastExchangeLogLine).number; line > firstLine; --line)
    putLogLine(device, change, line, logLine(device, line - 1));
  putLogLine(device, change, firstLine,
             QStringLiteral("%1 квитанция ОФД на ФД %2")
                 .arg(at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")))
                 .arg(number));
}

}  // namespace fiscal::exchange_table
