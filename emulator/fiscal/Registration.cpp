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
#include "TaxpayerNumber.h"

namespace fiscal {
namespace {

// Fields of the fiscal storage table.
namespace field {
constexpr int TaxSystems = 1;
constexpr int Inn = 2;
constexpr int RegistrationNumber = 3;
constexpr int StorageSerial = 4;
constexpr int WorkModes = 5;
constexpr int FormatVersion = 6;
constexpr int UserName = 7;
constexpr int Cashier = 8;
constexpr int Address = 9;
constexpr int OfdName = 10;
constexpr int OfdSite = 11;
constexpr int OfdInn = 12;
constexpr int TaxAuthoritySite = 13;
constexpr int Place = 14;
constexpr int SenderEmail = 15;
constexpr int WorkModesEx = 21;
constexpr int ChangeReasons = 22;
}  // namespace field

// The regional settings stand at table 17 on every model; field 17 is the format version.
constexpr int RegionalTable = 17;
constexpr int FormatVersionField = 17;
constexpr int AutomatNumberField = 1;
constexpr std::uint32_t AutomaticModeBit = 1u << 2;
constexpr std::uint32_t TaxSystemBits = 0x3F;

// Change reasons a re-registration states when the table holds none: the reason that
// matches its simple code (replacement of the storage or of the OFD), else "other".
constexpr std::uint32_t StorageReplacedReason = 1u << 0;
constexpr std::uint32_t OfdReplacedReason = 1u << 1;
constexpr std::uint32_t OtherReason = 1u << 31;

FieldValue storageField(const Device& device, int number) {
  return device_tables::read(device.store, *device.profile, tables::fiscalStorage, 1, number);
}

QString storageText(const Device& device, int number) {
  return std::get<QString>(storageField(device, number)).trimmed();
}

std::int64_t storageNumber(const Device& device, int number) {
  return std::get<std::int64_t>(storageField(device, number));
}

int formatVersion(const Device& device) {
  const TableSchema* regional = device_tables::findTable(*device.profile, RegionalTable);
  if (!regional) return 4;
  return int(std::get<std::int64_t>(
      device_tables::read(device.store, *device.profile, *regional, 1, FormatVersionField)));
}

std::uint32_t reasonSetOf(const Device& device, const RegistrationRequest& request) {
  if (request.kind == RegistrationKind::First) return 0;
  auto set = std::uint32_t(storageNumber(device, field::ChangeReasons));
  if (request.kind == RegistrationKind::NewStorage) return set | StorageReplacedReason;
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
  data.workModesEx = std::uint32_t(storageNumber(device, field::WorkModesEx));
  data.ffdVersion = formatVersion(device);
  data.fnSerial = storage.serial();
  data.ofdInn = storageText(device, field::OfdInn);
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
  record.userName = storageText(device, field::UserName);
  record.address = storageText(device, field::Address);
  record.place = storageText(device, field::Place);
  record.cashier = storageText(device, field::Cashier);
  record.ofdName = storageText(device, field::OfdName);
  record.taxAuthoritySite = storageText(device, field::TaxAuthoritySite);
  record.senderEmail = storageText(device, field::SenderEmail);
  record.registerSerial = identity::serialNumber(device);
  if (request.workModes & AutomaticModeBit)
    record.automatNumber =
        std::get<QString>(device_tables::read(device.store, *device.profile, tables::automat, 1,
                                              AutomatNumberField))
            .trimmed();
  return record;
}

std::int32_t checkPhase(const Storage& storage, const RegistrationRequest& request) {
  const int current = storage.phase();
  switch (request.kind) {
    case RegistrationKind::First:
      return current == phase::Setup ? result::Ok : result::FNWrongState;
    case RegistrationKind::NewStorage:
      return current == phase::Setup && storage.replacesRegistered() ? result::Ok
                                                                     : result::FNWrongState;
    case RegistrationKind::Changed:
      if (current != phase::FiscalMode) return result::FNWrongState;
      return request.reasonCode >= 2 && request.reasonCode <= 4 ? result::Ok
                                                                : result::FNBadParameters;
  }
  return result::FNWrongState;
}

std::int32_t checkRequest(const Device& device, const Storage& storage,
                          const RegistrationRequest& request) {
  if (!storage.installed()) return result::FNFailure;
  if (const std::int32_t refused = checkPhase(storage, request)) return refused;
  if (storage.shiftOpen()) return result::FNWrongState;
  const int open = storage.openKind();
  if (open != open_kind::None && open != open_kind::Registration &&
      open != open_kind::ReregistrationNewStorage && open != open_kind::Reregistration)
    return result::FNWrongState;
  if (int(storage.registrations().size()) >= RegistrationLimit) return result::FNResourceLimit;
  if (!CheckINN(request.inn)) return result::InvalidInn;
  if (!CheckRNM(request.rnm, request.inn, identity::serialNumber(device)))
    return result::InvalidRegistrationNumber;
  if (request.taxSystems == 0 || (request.taxSystems & ~TaxSystemBits) != 0)
    return result::InvalidParameters;
  if (request.workModes > 0xFF) return result::InvalidParameters;
  return checkRoom(storage, device.clock.now());
}

void fillStorageTable(const Device& device, StateChange& change, const RegistrationRecord& record) {
  const auto put = [&](int number, const FieldValue& value) {
    device_tables::stage(change, *device.profile, tables::fiscalStorage, 1, number, value);
  };
  const RegistrationData& data = record.data;
  put(field::TaxSystems, std::int64_t(data.taxSystems));
  put(field::Inn, data.inn);
  put(field::RegistrationNumber, data.rnm);
  put(field::StorageSerial, data.fnSerial);
  put(field::WorkModes, std::int64_t(data.workModes));
  put(field::FormatVersion, std::int64_t(data.ffdVersion));
  // The reasons stated are used up: the next re-registration states its own.
  put(field::ChangeReasons, std::int64_t(0));
}

}  // namespace

std::variant<std::int32_t, IssuedDocument> registerStorage(const Device& device,
                                                           StateChange& change,
                                                           const RegistrationRequest& request) {
  const Storage storage(device);
  if (const std::int32_t refused = checkRequest(device, storage, request)) return refused;
  const RegistrationRecord record = recordOf(device, storage, request);
  QByteArray records = registrationBody(record).bytes();
  records.append(storage.openTags());
  const int type = request.kind == RegistrationKind::First ? int(DocumentType::Registration)
                                                           : int(DocumentType::Reregistration);
  const IssuedDocument issued = appendDocument(storage, change, type, device.clock.now(), records);
  const QString& serial = storage.serial();
  change.put(keys::phase(serial), phase::FiscalMode);
  change.remove(keys::openDocument(serial));
  change.remove(keys::openTags(serial));
  fillStorageTable(device, change, record);
  return issued;
}

}  // namespace fiscal
