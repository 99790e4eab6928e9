#include "ExchangeTable.h"

#include "Device.h"
#include "DeviceTables.h"
#include "StateStore.h"

namespace fiscal::exchange_table {
namespace {

// The table stands at 20 on every model.
constexpr int TableNumber = 20;
namespace field {
constexpr int Waiting = 2;
constexpr int FirstNumber = 3;
constexpr int FirstDate = 4;
constexpr int LastExchange = 5;
constexpr int FirstLogLine = 8;
constexpr int LastLogLine = 17;
}  // namespace field

const QString DateFormat = QStringLiteral("dd.MM.yyyy HH:mm");

const TableSchema* table(const Device& device) {
  return device_tables::findTable(*device.profile, TableNumber);
}

void put(const Device& device, StateChange& change, int number, const FieldValue& value) {
  if (const TableSchema* exchange = table(device))
    device_tables::stage(change, *device.profile, *exchange, 1, number, value);
}

QString logLine(const Device& device, int number) {
  const TableSchema* exchange = table(device);
  if (!exchange) return QString();
  return std::get<QString>(
      device_tables::read(device.store, *device.profile, *exchange, 1, number));
}

}  // namespace

void putQueue(const Device& device, StateChange& change, std::uint32_t waiting,
              const std::optional<FirstWaiting>& first) {
  put(device, change, field::Waiting, std::int64_t(waiting));
  put(device, change, field::FirstNumber, std::int64_t(first ? first->number : 0));
  put(device, change, field::FirstDate, first ? first->dateTime.toString(DateFormat) : QString());
}

void putExchange(const Device& device, StateChange& change, const QDateTime& at,
                 std::uint32_t number) {
  put(device, change, field::LastExchange, at.toString(DateFormat));
  // The newest line first; the oldest falls off the end.
  for (int line = field::LastLogLine; line > field::FirstLogLine; --line)
    put(device, change, line, logLine(device, line - 1));
  put(device, change, field::FirstLogLine,
      QStringLiteral("%1 квитанция ОФД на ФД %2")
          .arg(at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")))
          .arg(number));
}

}  // namespace fiscal::exchange_table
