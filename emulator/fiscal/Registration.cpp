/*
 * Checks and issues registration and re-registration documents. registerStorage first runs
 * checkRequest and the automat-number check. It then builds a RegistrationRecord from the request
 * and the device tables, and appends the document with the open document's tags. On success it
 * stages several changes: the fiscal-mode phase, the removal of the open document and its tags,
 * the reason code keyed by the new number, and the fiscal storage table's new values. Nothing is
 * written here; the caller must commit change.
 */
#include "Registration.h"

#include "Device.h"
#include "DeviceIdentity.h"
#include "DeviceTables.h"
#include "Issuing.h"
#include "RegistrationNumber.h"
#include "RegistrationRecord.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "StorageKeys.h"
#include "TaxSystems.h"
#include "TaxpayerNumber.h"
#include "WorkModes.h"

namespace fiscal {
namespace {

// Change reasons a re-registration states when the table holds none: the reason that
// matches its simple code (replacement of the storage or of the OFD), else "other".
constexpr std::uint32_t StorageReplacedReason = 1u << 0;
constexpr std::uint32_t OfdReplacedReason = 1u << 1;
constexpr std::uint32_t OtherReason = 1u << 31;

// Reads through device_tables with the active profile's layout, so the same field can sit in
// different tables on different models.
FieldValue setting(const Device& device, NamedField field) {
  return device_tables::read(device.store, *device.profile, field);
}

QString settingText(const Device& device, NamedField field) {
  // std::get throws std::bad_variant_access when the field holds a number, so only text fields may
  // be passed here.
  return std::get<QString>(setting(device, field)).trimmed();
}

std::int64_t settingNumber(const Device& device, NamedField field) {
  return std::get<std::int64_t>(setting(device, field));
}

// The version a registration states: a cash core keeps it in its own table, where 0
// stands for "1.0 new"; the other models in the regional settings.
int formatVersionOf(const Device& device) {
  // Other models return the regional value as it is. A cash core's 0 becomes 1, and 2 stays 2.
  if (!device.profile->cashCore) return int(settingNumber(device, NamedField::FormatVersion));
  const auto version = int(settingNumber(device, NamedField::CashCoreRegistrationFormat));
  return version == 0 ? 1 : version;
}

std::uint32_t reasonSetOf(const Device& device, const RegistrationRequest& request) {
  // A first registration states no change reasons.
  if (request.kind == RegistrationKind::First) return 0;
  auto set = std::uint32_t(settingNumber(device, NamedField::ChangeReasons));
  // A new storage keeps whatever reasons the table holds and always adds bit 0.
  if (request.kind == RegistrationKind::NewStorage) return set | StorageReplacedReason;
  // The table's reasons win when present. With an empty table, code 2 gives bit 1 and codes 3 or 4
  // give bit 31, for example code 3 gives 0x80000000.
  if (set == 0) set = request.reasonCode == 2 ? OfdReplacedReason : OtherReason;
  return set;
}

RegistrationRecord recordOf(const Device& device, const Storage& storage,
                            const RegistrationRequest& request) {
  RegistrationRecord record;
  RegistrationData& data = record.data;
  data.inn = request.inn;
  data.rnm = request.rnm;
  data.taxSystems = request.taxSystems;
  data.workModes = request.workModes;
  // The extended modes come from the table and not from the request.
  data.workModesEx = std::uint32_t(settingNumber(device, NamedField::WorkModesEx));
  data.ffdVersion = formatVersionOf(device);
  data.fnSerial = storage.serial();
  data.ofdInn = settingText(device, NamedField::OfdInn);
  // A first registration keeps reasonCode 0, which makes registrationBody omit both reason tags. A
  // new storage always states 1 whatever the request says.
  switch (request.kind) {
    case RegistrationKind::First:
      break;
    case RegistrationKind::NewStorage:
      record.reasonCode = 1;
      break;
    case RegistrationKind::Changed:
      record.reasonCode = request.reasonCode;
      break;
  }
  record.reasonSet = reasonSetOf(device, request);
  record.userName = settingText(device, NamedField::UserName);
  record.address = settingText(device, NamedField::Address);
  record.place = settingText(device, NamedField::Place);
  record.cashier = settingText(device, NamedField::Cashier);
  record.ofdName = settingText(device, NamedField::OfdName);
  record.taxAuthoritySite = settingText(device, NamedField::TaxAuthoritySite);
  record.senderEmail = settingText(device, NamedField::SenderEmail);
  record.registerSerial = identity::serialNumber(device);
  record.registerVersion = QString::fromUtf16(device.profile->softVersion);
  // The automat number is taken only in automatic mode. Otherwise it stays empty, and the body
  // then leaves its tag out.
  if (request.workModes & AutomaticWorkMode)
    record.automatNumber = settingText(device, NamedField::AutomatNumber);
  return record;
}

std::int32_t checkPhase(const Storage& storage, const RegistrationRequest& request) {
  const int current = storage.phase();
  switch (request.kind) {
    case RegistrationKind::First:
      // Each kind needs a particular storage phase. A new storage must also be replacing a
      // registered one.
      return current == phase::Setup ? result::Ok : result::FNWrongState;
    case RegistrationKind::NewStorage:
      return current == phase::Setup && storage.replacesRegistered() ? result::Ok
                                                                     : result::FNWrongState;
    case RegistrationKind::Changed:
      if (current != phase::FiscalMode) return result::FNWrongState;
      // A change of details needs fiscal mode and a code from 2 to 4. For example, code 1 or 5
      // gives FNBadParameters.
      return request.reasonCode >= 2 && request.reasonCode <= 4 ? result::Ok
                                                                : result::FNBadParameters;
  }
  // This is reached only for a kind value outside the enum.
  return result::FNWrongState;
}

std::int32_t checkRequest(const Device& device, const Storage& storage,
                          const RegistrationRequest& request) {
  if (!storage.installed()) return result::FNFailure;
  // A nonzero code is a refusal, so these checks rely on result::Ok being zero. The first failing
  // check decides the code.
  if (const std::int32_t refused = checkPhase(storage, request)) return refused;
  if (storage.shiftOpen()) return result::FNWrongState;
  const int open = storage.openKind();
  // Any open document other than one of the three registration kinds blocks the request, for
  // example an open receipt.
  if (open != open_kind::None && open != open_kind::Registration &&
      open != open_kind::ReregistrationNewStorage && open != open_kind::Reregistration)
    return result::FNWrongState;
  if (int(storage.registrations().size()) >= RegistrationLimit) return result::FNResourceLimit;
  if (!CheckINN(request.inn)) return result::InvalidInn;
  // The registration number is checked against both the INN and the register's serial number.
  if (!CheckRNM(request.rnm, request.inn, identity::serialNumber(device)))
    return result::InvalidRegistrationNumber;
  // At least one tax system is required, and no bit may fall outside the known set.
  if (request.taxSystems == 0 || (request.taxSystems & ~taxSystems().allBits()) != 0)
    return result::InvalidParameters;
  // The work modes must fit one byte, because the usage conditions pack them into their low byte.
  if (request.workModes > 0xFF) return result::InvalidParameters;
  return checkRoom(storage, device.clock.now());
}

// An automat's register names the automat (1036) in every document, its registration first.
bool lacksAutomatNumber(const Device& device, const RegistrationRequest& request) {
  return (request.workModes & AutomaticWorkMode) != 0 &&
         settingText(device, NamedField::AutomatNumber).isEmpty();
}

void fillStorageTable(const Device& device, StateChange& change, const RegistrationRecord& record) {
  // Every value is staged into row 1 of its table, in the profile's layout.
  const auto put = [&](NamedField field, const FieldValue& value) {
    device_tables::stage(change, *device.profile, field, 1, value);
  };
  const RegistrationData& data = record.data;
  put(NamedField::TaxSystems, std::int64_t(data.taxSystems));
  put(NamedField::Inn, data.inn);
  put(NamedField::RegistrationNumber, data.rnm);
  put(NamedField::StorageSerial, data.fnSerial);
  put(NamedField::WorkModes, std::int64_t(data.workModes));
  put(NamedField::StorageFormatVersion, std::int64_t(data.ffdVersion));
  // A cash core works in the version it was registered in.
  if (device.profile->cashCore)
    put(NamedField::CashCoreFormatVersion, std::int64_t(data.ffdVersion));
  // The reasons stated are used up: the next re-registration states its own.
  put(NamedField::ChangeReasons, std::int64_t(0));
}

}  // namespace

std::variant<std::int32_t, IssuedDocument> registerStorage(Device& device, StateChange& change,
                                                           const RegistrationRequest& request) {
  const Storage storage(device);
  // The request checks run before the automat check, so their codes take precedence. For example,
  // a closed-phase storage gives FNWrongState even without an automat number.
  if (const std::int32_t refused = checkRequest(device, storage, request)) return refused;
  if (lacksAutomatNumber(device, request))
    return reportRefusal(
        device, {result::FNBadParameters,
                 QStringLiteral("нет номера автомата (реквизит 1036): в автоматическом режиме "
                                "он обязателен")});
  // The record reads the table before fillStorageTable overwrites it. This is how the stated
  // change reasons are taken before being cleared.
  const RegistrationRecord record = recordOf(device, storage, request);
  const DocumentType type = request.kind == RegistrationKind::First ? DocumentType::Registration
                                                                    : DocumentType::Reregistration;
  const auto appended = appendDocument(storage, change, type, device.clock.now(),
                                       registrationBody(record).bytes(), storage.openTags());
  // A storage refusal is reported and turned into its result code.
  if (const auto* refused = std::get_if<Refusal>(&appended)) return reportRefusal(device, *refused);
  const IssuedDocument issued = std::get<IssuedDocument>(appended);
  const QString& serial = storage.serial();
  // Both registration and re-registration leave the storage in fiscal mode. Clearing the open
  // document and its tags lets the next report begin afresh.
  change.put(keys::phase(serial), phase::FiscalMode);
  change.remove(keys::openDocument(serial));
  change.remove(keys::openTags(serial));
  // Only re-registrations store a reason code, keyed by the storage serial and the new document's
  // number.
  if (record.reasonCode != 0)
    change.put(keys::reasonCode(serial, issued.number), qint64(record.reasonCode));
  fillStorageTable(device, change, record);
  return issued;
}

}  // namespace fiscal
