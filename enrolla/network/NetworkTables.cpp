/*
 * Converts the register's network settings between the texts the user types and its table fields,
 * and guards their writing. Texts are parsed and range-checked into octets or a port. The read and
 * write helpers all address row 1 of the given table through the wizard's driver, with an address
 * taking four fields in a row. RequireShiftClosed asks the register's mode before any write.
 */
#include "NetworkTables.h"

#include "DeviceTables.h"
#include "FeroxError.h"
#include "WizardDriver.h"

#include <QStringList>

namespace Enrolla {

namespace {

constexpr std::int32_t ShiftClosedMode = 4;

}  // namespace

std::optional<Octets> parseAddress(const QString& text) {
  const QStringList parts = text.trimmed().split(u'.');
  if (parts.size() != 4) return std::nullopt;
  Octets octets{};
  for (std::size_t i = 0; i < octets.size(); ++i) {
    const QString& part = parts[qsizetype(i)];
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok || part.isEmpty() || part.size() > 3 || value < 0 || value > 255 ||
        !part.front().isDigit())
      return std::nullopt;
    octets[i] = value;
  }
  return octets;
}

QString formatAddress(const Octets& octets) {
  return QStringLiteral("%1.%2.%3.%4").arg(octets[0]).arg(octets[1]).arg(octets[2]).arg(octets[3]);
}

std::optional<std::int32_t> parsePort(const QString& text) {
  const QString trimmed = text.trimmed();
  bool ok = false;
  const int port = trimmed.toInt(&ok);
  if (!ok || trimmed.isEmpty() || !trimmed.front().isDigit() || port < 1 || port > 65535)
    return std::nullopt;
  return port;
}

// The octets come from field first.field and the three after it, in order.
Octets readAddress(register_tables::FieldRef first) {
  Octets octets{};
  for (std::size_t i = 0; i < octets.size(); ++i)
    octets[i] = ReadTableInt(first.table, 1, first.field + std::int32_t(i));
  return octets;
}

void writeAddress(register_tables::FieldRef first, const Octets& octets) {
  for (std::size_t i = 0; i < octets.size(); ++i)
    WriteTableValue(first.table, 1, first.field + std::int32_t(i), octets[i]);
}

std::int32_t readNetworkInt(register_tables::FieldRef at) {
  return ReadTableInt(at.table, 1, at.field);
}

QString readNetworkStr(register_tables::FieldRef at) { return ReadTableStr(at.table, 1, at.field); }

void writeNetworkValue(register_tables::FieldRef at, std::int32_t value) {
  WriteTableValue(at.table, 1, at.field, value);
}

void writeNetworkStr(register_tables::FieldRef at, const QString& text) {
  WriteTableStr(at.table, 1, at.field, text);
}

void RequireShiftClosed() {
  TFerox& driver = Driver();
  CheckResult(driver.GetECRStatus());
  const std::int32_t mode = driver.ECRMode();
  if (mode == ShiftClosedMode) return;
  throw FeroxError(
      QStringLiteral("ККТ в режиме %1 (%2): настройки сети записываются только при закрытой "
                     "смене и без открытого документа. Закройте смену и повторите.")
          .arg(mode)
          .arg(driver.ECRModeDescription()));
}

}  // namespace Enrolla
