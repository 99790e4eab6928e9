#include "FiscalStorage.h"

#include "Device.h"
#include "Issuing.h"
#include "RegistrationRecord.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "StorageKeys.h"

namespace fiscal {
namespace {

std::int32_t checkCanIssue(const Storage& storage, const QDateTime& now) {
  if (!storage.installed() || storage.phase() != phase::FiscalMode) return result::FNWrongState;
  if (storage.openKind() != open_kind::None) return result::FNWrongState;
  return checkRoom(storage, now);
}

}  // namespace

std::int32_t checkCanIssue(const Device& device) {
  return checkCanIssue(Storage(device), device.clock.now());
}

std::variant<std::int32_t, IssuedDocument> issueDocument(Device& device, StateChange& change,
                                                         DocumentType type, const TlvWriter& body) {
  const Storage storage(device);
  const QDateTime now = device.clock.now();
  if (const std::int32_t refused = checkCanIssue(storage, now)) return refused;
  if (type == DocumentType::Registration || type == DocumentType::Reregistration)
    return result::InvalidParameters;  // only the storage's own commands register
  QByteArray records = body.bytes();
  records.append(storage.pendingTags());
  const IssuedDocument issued = appendDocument(storage, change, int(type), now, records);
  change.remove(keys::pendingTags(storage.serial()));
  if (type == DocumentType::OpenShift) change.put(keys::shiftOpen(storage.serial()), 1);
  if (type == DocumentType::CloseShift) change.put(keys::shiftOpen(storage.serial()), 0);
  return issued;
}

std::optional<RegistrationData> currentRegistration(const Device& device) {
  const Storage storage(device);
  if (!storage.installed() || storage.phase() != phase::FiscalMode) return std::nullopt;
  const auto document = storage.lastRegistration();
  if (!document) return std::nullopt;
  return readRegistration(*document);
}

QString storageSerial(const Device& device) { return Storage(device).serial(); }

bool shiftOpen(const Device& device) { return Storage(device).shiftOpen(); }

bool fiscalized(const Device& device) {
  const Storage storage(device);
  return !storage.installed() || storage.phase() != phase::Setup;
}

}  // namespace fiscal
