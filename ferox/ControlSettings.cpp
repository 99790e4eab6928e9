/*
 * Loads and saves the driver control's connection properties and its service settings in an INI
 * file at feroxSettingsFile. The savedProperties table drives both directions: loading sets each
 * property's initial value and then, for saved rows only, a stored value, and saving writes the
 * saved rows as text. The service settings, the payment cash register code and the embedded state
 * folder are read under keys of their own. Every save ends in commitSettings, which throws
 * DriverCallError when the file could not be written.
 */
#include "ControlSettings.h"

#include "DriverErrors.h"
#include "FeroxPaths.h"
#include "LinkFactory.h"

#include <QSettings>

namespace {

struct SavedProperty {
  PropertyId id;
  DriverValue initial;
  bool saved = true;  // false: the control starts with it, the user cannot change it here
};

// Rows with saved false still get their initial value on every load, so the file cannot change
// them.
const SavedProperty savedProperties[] = {
    {PropertyId::ConnectionType, std::int32_t(connection::Embedded)},
    {PropertyId::ComNumber, std::int32_t(1)},
    {PropertyId::BaudRate, std::int32_t(6)},
    {PropertyId::Timeout, std::int32_t(1000)},
    {PropertyId::ComputerName, QStringLiteral("127.0.0.1")},
    {PropertyId::IPAddress, QStringLiteral("127.0.0.1")},
    {PropertyId::UseIPAddress, false},
    {PropertyId::TCPPort, std::int32_t(7778)},
    {PropertyId::TCPConnectionTimeout, std::int32_t(5000)},
    {PropertyId::ConnectionTimeout, std::int32_t(5000)},
    {PropertyId::Password, std::int32_t(30)},
    {PropertyId::SysAdminPassword, std::int32_t(30), false},
    // Text goes to the receipt station unless the caller chooses otherwise.
    {PropertyId::UseReceiptRibbon, true, false},
};

const QString connectionGroup = QStringLiteral("Connection/");
const QString cashRegisterCodeKey = QStringLiteral("Tillo/CashRegisterCode");

// The simulated payment service listens here unless told otherwise (docs/tools.md).
const QString defaultPaymentServiceAddress = QStringLiteral("http://127.0.0.1:8093");

QString keyOf(PropertyId id) {
  const std::string_view name = propertyInfo(id).name;
  // Each property lives in the Connection group under its name from propertyInfo.
  return connectionGroup + QString::fromLatin1(name.data(), qsizetype(name.size()));
}

}  // namespace

void loadControlSettings(PropertyBag& properties) {
  QSettings settings(feroxSettingsFile(), QSettings::IniFormat);
  for (const SavedProperty& saved : savedProperties) {
    // The initial value is set first, so a missing or rejected stored value leaves it in place.
    properties.set(saved.id, saved.initial);
    const QVariant stored = settings.value(keyOf(saved.id));
    if (!saved.saved || !stored.isValid()) continue;
    try {
      // The stored value is handed over as text; the bag converts it to the property's type or
      // throws.
      properties.set(saved.id, stored.toString());
    } catch (const DriverCallError&) {
      // A hand-edited value that is no value of the property keeps the initial one.
    }
  }
  // A missing code reads as an empty string.
  properties.setTilloCashRegisterCode(settings.value(cashRegisterCodeKey).toString());
}

void saveControlSettings(const PropertyBag& properties) {
  QSettings settings(feroxSettingsFile(), QSettings::IniFormat);
  for (const SavedProperty& saved : savedProperties)
    if (saved.saved) settings.setValue(keyOf(saved.id), valueToText(properties.get(saved.id)));
  settings.setValue(cashRegisterCodeKey, properties.TilloCashRegisterCode());
  commitSettings(settings);
}

ServiceSettings loadServiceSettings() {
  QSettings settings(feroxSettingsFile(), QSettings::IniFormat);
  ServiceSettings services;
  services.paymentServiceAddress =
      settings.value(QStringLiteral("Tillo/ServerAddress"), defaultPaymentServiceAddress).toString();
  services.paymentDeviceKey = settings.value(QStringLiteral("Tillo/DeviceKey")).toString();
  bool timeoutRead = false;
  const int timeout = settings.value(QStringLiteral("Tillo/TimeoutMs")).toInt(&timeoutRead);
  // A missing, non-numeric, zero or negative timeout keeps the ServiceSettings default.
  if (timeoutRead && timeout > 0) services.paymentTimeoutMs = timeout;
  // Defaults to a receipts folder under the settings folder.
  services.receiptDatabaseFolder =
      settings.value(QStringLiteral("ReceiptDatabase/Path"), feroxSettingsDir() + QStringLiteral("/receipts"))
          .toString();
  return services;
}

void saveServiceSettings(const ServiceSettings& services) {
  QSettings settings(feroxSettingsFile(), QSettings::IniFormat);
  settings.setValue(QStringLiteral("Tillo/ServerAddress"), services.paymentServiceAddress);
  settings.setValue(QStringLiteral("Tillo/DeviceKey"), services.paymentDeviceKey);
  settings.setValue(QStringLiteral("Tillo/TimeoutMs"), services.paymentTimeoutMs);
  settings.setValue(QStringLiteral("ReceiptDatabase/Path"), services.receiptDatabaseFolder);
  commitSettings(settings);
}

QString savedEmbeddedStateDir() {
  QSettings settings(feroxSettingsFile(), QSettings::IniFormat);
  // Only read here; nothing in this file writes the key.
  return settings.value(connectionGroup + QStringLiteral("EmbeddedStateDir")).toString();
}

void commitSettings(QSettings& settings) {
  // sync writes now, so that a failure shows in status instead of being lost.
  settings.sync();
  if (settings.status() != QSettings::NoError)
    throw DriverCallError(QStringLiteral("Не удалось сохранить настройки драйвера в файл %1")
                              .arg(settings.fileName()));
}
