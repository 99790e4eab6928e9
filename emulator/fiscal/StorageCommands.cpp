/*
 * Answers the storage query and reset commands. Each handler builds a read-only Storage view of
 * the device, fails with FNFailure when no storage is installed, and otherwise copies values into
 * the call's properties. Most answers come straight from Storage getters or fixed settings. The
 * status answer combines the storage's open document with the register's mode, and the
 * free-resource answer adds up the sizes of the documents still waiting for the OFD. Only
 * resetState changes state: it stages a reset in a StateChange and commits it, then on success
 * drops the cached reading and archive state.
 */
#include "FiscalCommands.h"

#include "CommandOutputs.h"
#include "Device.h"
#include "DeviceModes.h"
#include "Notifications.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "Storage.h"
#include "StorageLifecycle.h"

namespace storage_commands {
namespace {

using namespace fiscal;

const char16_t SoftVersion[] = u"ФН 1.2 v.3.15";
const char16_t Implementation[] = u"ФН-1.2 исп. 15 мес.";
constexpr int SerialSoftType = 1;   // FNSoftType: 0 debug, 1 serial
constexpr int ReceiptDocument = 4;  // FNCurrentDocument of an open receipt
// Room for the documents waiting for the OFD, in kilobytes, and what one takes.
constexpr int QueueRoomKb = 2048;

// Reset codes FNResetState accepts: the page's default and the debug storage's own.
constexpr int ResetCodes[] = {0, 0x16};

}  // namespace

std::int32_t getStatus(Device& device, Call& call) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  PropertyBag& out = call.properties;
  out.setFNLifeState(storage.phase());
  // A receipt the register has open is the storage's current document too.
  const bool receiptOpen =
      storage.openKind() == open_kind::None && mode::current(device) == mode::DocumentOpen;
  out.setFNCurrentDocument(receiptOpen ? ReceiptDocument : storage.openKind());
  // When the register's receipt counts as the open document, its data flag comes from the pending
  // tags rather than the storage's open tags.
  const QByteArray sent = receiptOpen ? storage.pendingTags() : storage.openTags();
  out.setFNDocumentData(sent.isEmpty() ? 0 : 1);
  out.setFNSessionState(storage.shiftOpen() ? 1 : 0);
  out.setFNWarningFlags(storage.warningFlags(device.clock.now()));
  const auto last = storage.document(storage.lastNumber());
  // With no document stored under the last number, the date reported is the device clock's current
  // time.
  reportDateTime(out, last ? last->dateTime : device.clock.now());
  out.setSerialNumber(storage.serial());
  out.setDocumentNumber(std::int32_t(storage.lastNumber()));
  return result::Ok;
}

std::int32_t getSerial(Device& device, Call& call) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  call.properties.setSerialNumber(storage.serial());
  return result::Ok;
}

std::int32_t getVersion(Device& device, Call& call) {
  if (!Storage(device).installed()) return result::FNFailure;
  call.properties.setFNSoftVersion(QString::fromUtf16(SoftVersion));
  call.properties.setFNSoftType(device.fiscal.settings.debug ? 0 : SerialSoftType);
  return result::Ok;
}

std::int32_t getExpirationTime(Device& device, Call& call) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const int registrations = int(storage.registrations().size());
  call.properties.setDate(wallClock(storage.expiresAt().date(), QTime(0, 0)));
  call.properties.setRegistrationNumber(registrations);
  // Free registrations never fall below zero; with 3 registrations stored, 9 remain.
  call.properties.setFreeRegistration(std::max(0, RegistrationLimit - registrations));
  return result::Ok;
}

std::int32_t getImplementation(Device& device, Call& call) {
  if (!Storage(device).installed()) return result::FNFailure;
  call.properties.setFNImplementation(QString::fromUtf16(Implementation));
  return result::Ok;
}

std::int32_t getFreeMemoryResource(Device& device, Call& call) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  std::int64_t queuedBytes = 0;
  // Adds up the body sizes of documents lastConfirmed+1 to lastNumber; a missing document adds
  // nothing.
  for (std::uint32_t number = storage.lastConfirmed() + 1; number <= storage.lastNumber(); ++number)
    if (const auto document = storage.document(number)) queuedBytes += document->tlv.size();
  const std::int64_t capacity = device.fiscal.settings.documentCapacity;
  call.properties.setFN5YearResource(
      std::int32_t(std::max<std::int64_t>(0, capacity - storage.lastNumber())));
  call.properties.setFN30DayResource(
      std::int32_t(std::max<std::int64_t>(0, QueueRoomKb - (queuedBytes + 1023) / 1024)));
  call.properties.setFNMarkingFillPercentage(
      marking::Notifications(device.store, storage.serial()).fillPercentage());
  return result::Ok;
}

std::int32_t getDocumentSize(Device& device, Call& call) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  // The document the OFD gets next: the first one waiting.
  const auto first =
      storage.unconfirmedCount() > 0 ? storage.document(storage.lastConfirmed() + 1) : std::nullopt;
  call.properties.setDocumentSize(first ? std::int32_t(first->tlv.size()) : 0);
  // The notification the marking operator gets next: the first one waiting.
  const marking::Notifications notifications(device.store, storage.serial());
  // When bytes gives no value, the notification size answered is 0.
  call.properties.setNotificationSize(std::int32_t(
      notifications.bytes(notifications.firstUnconfirmed()).value_or(QByteArray()).size()));
  return result::Ok;
}

std::int32_t getOSUSupportStatus(Device& device, Call& call) {
  if (!Storage(device).installed()) return result::FNFailure;
  call.properties.setFNOSUSupportStatus(device.fiscal.settings.osuSupport);
  return result::Ok;
}

std::int32_t resetState(Device& device, Call& call) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  // Only a debug storage can go back; a serial one does not know the command.
  if (!device.fiscal.settings.debug) return result::FNUnknownCommand;
  // The checks run in order: an unknown command comes before bad parameters, and bad parameters
  // come before the wrong-state check for an open shift.
  if (std::ranges::find(ResetCodes, call.properties.RequestType()) == std::end(ResetCodes))
    return result::FNBadParameters;
  if (storage.shiftOpen()) return result::FNWrongState;
  StateChange change;
  resetStorage(device, change);
  const std::int32_t code = commit(device, change);
  // The cached reading and archive state is dropped only after the commit succeeds; a failed
  // commit returns its code and leaves them untouched.
  if (code == result::Ok) {
    device.fiscal.reading.reset();
    device.fiscal.archive.reset();
  }
  return code;
}

}  // namespace storage_commands
