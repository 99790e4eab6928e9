/*
 * Gates and records the documents issued through the register rather than by the storage's own
 * commands. checkCanIssue requires an installed storage in fiscal mode, none of its own documents
 * open, and room for another document. issueDocument stages the document, the clearing of pending
 * tags and the shift bookkeeping into the caller's StateChange, leaving the commit to the caller.
 * beginCorrection commits its flag itself. The small readers each answer from a fresh Storage view
 * of the device.
 */
#include "FiscalStorage.h"

#include "CommandOutputs.h"
#include "Device.h"
#include "Issuing.h"
#include "RegistrationRecord.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "StorageKeys.h"

namespace fiscal {
namespace {

// An open document of the storage's own (a report being built) blocks issuing anything else.
std::int32_t checkCanIssue(const Storage& storage, const QDateTime& now) {
  if (!storage.installed() || storage.phase() != phase::FiscalMode) return result::FNWrongState;
  if (storage.openKind() != open_kind::None) return result::FNWrongState;
  return checkRoom(storage, now);
}

// The storage's shift: opened and closed by its documents, its receipts counted.
void countShift(StateChange& change, const Storage& storage, DocumentType type,
                std::uint32_t number) {
  const QString& serial = storage.serial();
  // Opening a shift records the opening document's number and restarts the receipt count at 0.
  if (type == DocumentType::OpenShift) {
    change.put(keys::shiftOpen(serial), 1);
    change.put(keys::shiftOpening(serial), qint64(number));
    change.put(keys::shiftReceipts(serial), 0);
  }
  if (type == DocumentType::CloseShift) {
    change.put(keys::shiftOpen(serial), 0);
    change.remove(keys::shiftOpening(serial));
    change.remove(keys::shiftReceipts(serial));
  }
  // Counts from the stored value while a shift is open: a stored 4 becomes 5.
  if (isReceipt(type) && storage.shiftOpen())
    change.put(keys::shiftReceipts(serial), qint64(storage.shiftReceipts() + 1));
}

}  // namespace

bool isReceipt(DocumentType type) {
  return type == DocumentType::Receipt || type == DocumentType::Bso ||
         type == DocumentType::CorrectionReceipt || type == DocumentType::CorrectionBso;
}

std::int32_t checkCanIssue(const Device& device) {
  return checkCanIssue(Storage(device), device.clock.now());
}

std::int32_t beginCorrection(Device& device) {
  const Storage storage(device);
  if (const std::int32_t refused = checkCanIssue(storage, device.clock.now())) return refused;
  StateChange change;
  change.put(keys::correctionBegun(storage.serial()), 1);
  return commit(device, change);
}

std::variant<std::int32_t, IssuedDocument> issueDocument(Device& device, StateChange& change,
                                                         DocumentType type, const TlvWriter& body) {
  const Storage storage(device);
  const QDateTime now = device.clock.now();
  if (const std::int32_t refused = checkCanIssue(storage, now)) return refused;
  // Registration kinds are refused here before anything is staged.
  if (type == DocumentType::Registration || type == DocumentType::Reregistration)
    return result::InvalidParameters;  // only the storage's own commands register
  const auto appended =
      appendDocument(storage, change, type, now, body.bytes(), storage.pendingTags());
  if (const auto* refused = std::get_if<Refusal>(&appended)) return reportRefusal(device, *refused);
  const IssuedDocument issued = std::get<IssuedDocument>(appended);
  const QString& serial = storage.serial();
  // The pending tags and the correction flag are consumed by this document.
  change.remove(keys::pendingTags(serial));
  change.remove(keys::correctionBegun(serial));
  countShift(change, storage, type, issued.number);
  return issued;
}

std::optional<RegistrationData> currentRegistration(const Device& device) {
  const Storage storage(device);
  if (!storage.installed() || storage.phase() != phase::FiscalMode) return std::nullopt;
  // No registration document means no registration data, even in fiscal mode.
  const auto document = storage.lastRegistration();
  if (!document) return std::nullopt;
  return readRegistration(*document);
}

QString storageSerial(const Device& device) { return Storage(device).serial(); }

bool shiftOpen(const Device& device) { return Storage(device).shiftOpen(); }

bool fiscalized(const Device& device) {
  const Storage storage(device);
  // With no storage installed this answers true; only an installed storage still in Setup counts
  // as not fiscalized.
  return !storage.installed() || storage.phase() != phase::Setup;
}

}  // namespace fiscal
