#include "StorageLifecycle.h"

#include "Device.h"
#include "DeviceIdentity.h"
#include "DeviceTables.h"
#include "ExchangeTable.h"
#include "FiscalSign.h"
#include "Registration.h"
#include "RegistrationNumber.h"
#include "StateStore.h"
#include "Storage.h"
#include "StorageKeys.h"

#include <QDebug>
#include <QRegularExpression>

namespace fiscal {
namespace {

// A storage serves fifteen months from its installation.
constexpr int LifeMonths = 15;

// The demonstration registration a new register comes with: a made-up organisation
// whose INN has correct check digits, under the general tax system; the cash register
// table set for a first sale.
const char16_t DemoInn[] = u"5001234561";
const char16_t DemoSequenceNumber[] = u"1";
constexpr std::uint32_t DemoTaxSystems = 1;
const char16_t DemoUserName[] = u"ООО \"Демонстрация\"";
const char16_t DemoAddress[] = u"г. Москва, ул. Примерная, д. 1";
// The operator the demonstration registration names, so that its confirmations can be
// printed: a made-up name and an INN with correct check digits.
const char16_t DemoOfdName[] = u"ООО \"ОФД Пример\"";
const char16_t DemoOfdInn[] = u"5009123454";

// The registration fields of the fiscal storage table, which forget a registration
// together with the storage.
constexpr NamedField RegistrationFields[] = {
    NamedField::TaxSystems,    NamedField::Inn,           NamedField::RegistrationNumber,
    NamedField::StorageSerial, NamedField::WorkModes,     NamedField::StorageFormatVersion,
    NamedField::WorkModesEx,   NamedField::ChangeReasons,
};

void stageSerial(const Device& device, StateChange& change, const QString& serial) {
  device_tables::stage(change, *device.profile, NamedField::StorageSerial, 1, serial);
}

void addInstallation(const Device& device, StateChange& change, const QString& serial,
                     const QString& predecessor) {
  const QDateTime now = device.clock.now();
  change.put(keys::installed(modelId(device)), serial);
  change.put(keys::phase(serial), phase::Setup);
  change.put(keys::secret(serial), QString::fromLatin1(newStorageSecret().toHex()));
  change.put(keys::installedAt(serial), now.toString(Qt::ISODate));
  change.put(keys::expiresAt(serial), now.addMonths(LifeMonths).toString(Qt::ISODate));
  if (!predecessor.isEmpty()) change.put(keys::predecessor(serial), predecessor);
  stageSerial(device, change, serial);
  exchange_table::putQueue(device, change, 0, std::nullopt);
}

bool registerDemonstration(Device& device) {
  StateChange change;
  const auto put = [&](NamedField field, const QString& text) {
    device_tables::stage(change, *device.profile, field, 1, text);
  };
  put(NamedField::UserName, QString::fromUtf16(DemoUserName));
  put(NamedField::Address, QString::fromUtf16(DemoAddress));
  put(NamedField::OfdName, QString::fromUtf16(DemoOfdName));
  put(NamedField::OfdInn, QString::fromUtf16(DemoOfdInn));
  // A demonstration register sells at once: its first receipt opens the shift, with the
  // opening document, so that a first sale needs no other page.
  device_tables::stage(change, *device.profile, NamedField::OpenShiftByItself, 1, std::int64_t(1));
  if (!device.store.commit(change)) return false;

  RegistrationRequest request;
  request.inn = QString::fromUtf16(DemoInn);
  request.rnm = GenerateRNM(QString::fromUtf16(DemoSequenceNumber), request.inn,
                            identity::serialNumber(device), RnmPadding::KeepLonger);
  request.taxSystems = DemoTaxSystems;
  StateChange registration;
  const auto issued = registerStorage(device, registration, request);
  if (const auto* refused = std::get_if<std::int32_t>(&issued)) {
    qWarning().noquote() << QStringLiteral(
                                "Виртуальная ККТ: демонстрационная регистрация ФН "
                                "не выполнена, код %1")
                                .arg(*refused);
    return true;
  }
  return device.store.commit(registration);
}

bool installFirst(Device& device) {
  StateChange change;
  addInstallation(device, change, newStorageSerial(), QString());
  if (!device.store.commit(change)) return false;
  // A register without its serial number cannot have a registration number yet. The
  // fiscal-memory model is the exception: the tax inspector's fiscalization is its
  // registration, and its storage, which only keeps the receipts, comes registered for
  // demonstration as on every other model.
  const bool unregistered =
      device.fiscal.settings.fresh ||
      (identity::serialNumber(device).isEmpty() && !device.profile->fiscalMemory);
  return unregistered || registerDemonstration(device);
}

// The Replace setting: acted on once per distinct value.
bool replaceIfAsked(Device& device) {
  const QString token = device.fiscal.settings.replace;
  const QString tokenKey = keys::replaceToken(modelId(device));
  if (token.isEmpty() || device.store.value(tokenKey) == token) return true;
  static const QRegularExpression serialPattern(QStringLiteral("^\\d{16}$"));
  const Storage current(device);
  QString serial = serialPattern.match(token).hasMatch() ? token : newStorageSerial();
  StateChange change;
  change.put(tokenKey, token);
  if (current.shiftOpen()) {
    qWarning().noquote() << QStringLiteral(
        "Виртуальная ККТ: смена открыта, замена ФН не выполнена");
    return device.store.commit(change);
  }
  if (storageSerialUsed(device, serial)) {
    qWarning().noquote() << QStringLiteral(
                                "Виртуальная ККТ: ФН %1 уже устанавливался, замена не выполнена")
                                .arg(serial);
    return device.store.commit(change);
  }
  addInstallation(device, change, serial, current.serial());
  return device.store.commit(change);
}

}  // namespace

bool prepareStorage(Device& device) {
  if (!Storage(device).installed()) {
    // The first Replace value seen on a new register is spent on its first storage.
    StateChange token;
    if (!device.fiscal.settings.replace.isEmpty())
      token.put(keys::replaceToken(modelId(device)), device.fiscal.settings.replace);
    if (!device.store.commit(token)) return false;
    return installFirst(device);
  }
  return replaceIfAsked(device);
}

bool storageSerialUsed(const Device& device, const QString& serial) {
  return device.store.value(keys::phase(serial)) || serial == Storage(device).serial();
}

void stageStorageSerial(const Device& device, StateChange& change) {
  stageSerial(device, change, Storage(device).serial());
}

void resetStorage(const Device& device, StateChange& change) {
  const Storage storage(device);
  const QString serial = storage.serial();
  const QString predecessor = storage.predecessor();
  change.removePrefix(keys::storagePrefix(serial));
  for (const NamedField field : RegistrationFields) {
    const FieldAddress at = fieldOf(field);
    device_tables::stage(change, *device.profile, field, 1,
                         defaultFieldValue(*at.table, 1, at.number));
  }
  addInstallation(device, change, serial, predecessor);
}

}  // namespace fiscal
