#include "FiscalCommands.h"

#include "CommandOutputs.h"
#include "Device.h"
#include "DeviceModes.h"
#include "FiscalBodies.h"
#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "Issuing.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "Storage.h"
#include "StorageDocumentPrinting.h"
#include "StorageKeys.h"
#include "TagSending.h"
#include "TagValue.h"

#include <algorithm>

namespace fiscal_mode_commands {
namespace {

using namespace fiscal;

// Opens one of the storage's own documents (settlement state, closing) in its fiscal mode.
std::int32_t begin(Device& device, int kind) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  if (storage.openKind() == kind) return result::Ok;
  if (storage.openKind() != open_kind::None || storage.shiftOpen() ||
      storage.phase() != phase::FiscalMode)
    return result::FNWrongState;
  StateChange change;
  change.put(keys::openDocument(storage.serial()), kind);
  change.remove(keys::openTags(storage.serial()));
  return commit(device, change);
}

// Issues one of the storage's own documents, opened by begin or not; nextPhase, when
// given, is the phase the storage enters with it.
std::int32_t build(Device& device, Call& call, int kind, DocumentType type, const TlvWriter& body,
                   std::optional<int> nextPhase = std::nullopt) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  if (storage.openKind() != open_kind::None && storage.openKind() != kind)
    return result::FNWrongState;
  if (storage.phase() != phase::FiscalMode || storage.shiftOpen()) return result::FNWrongState;
  const QDateTime now = device.clock.now();
  if (const std::int32_t refused = checkRoom(storage, now)) return refused;
  StateChange change;
  const auto appended =
      appendDocument(storage, change, type, now, body.bytes(), storage.openTags());
  if (const auto* refused = std::get_if<Refusal>(&appended)) return reportRefusal(device, *refused);
  const IssuedDocument issued = std::get<IssuedDocument>(appended);
  change.remove(keys::openDocument(storage.serial()));
  change.remove(keys::openTags(storage.serial()));
  if (nextPhase) change.put(keys::phase(storage.serial()), *nextPhase);
  if (const std::int32_t unprinted = printIssued(device, issued)) return unprinted;
  if (const std::int32_t failed = commit(device, change)) return failed;
  reportDocument(call.properties, issued.number, issued.fiscalSign, issued.dateTime);
  return result::Ok;
}

}  // namespace

std::int32_t sendTag(Device& device, Call& call) {
  const int number = call.properties.TagNumber();
  if (const std::int32_t refused = checkDocumentTag(device, number)) return refused;
  const auto value = tagValue(call.properties);
  if (const auto* refused = std::get_if<std::int32_t>(&value)) return *refused;
  return sendDocumentTag(device, std::uint16_t(number), std::get<QByteArray>(value));
}

std::int32_t cancelDocument(Device& device, Call&) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  // Nothing open is nothing to cancel: the storage is where the caller wants it.
  StateChange change;
  change.remove(keys::openDocument(storage.serial()));
  change.remove(keys::openTags(storage.serial()));
  change.remove(keys::pendingTags(storage.serial()));
  change.remove(keys::correctionBegun(storage.serial()));
  return commit(device, change);
}

std::int32_t beginCalculationStateReport(Device& device, Call&) {
  return begin(device, open_kind::CalculationState);
}

std::int32_t buildCalculationStateReport(Device& device, Call& call) {
  const Storage storage(device);
  const std::uint32_t waiting = storage.unconfirmedCount();
  const auto firstWaiting =
      waiting > 0 ? storage.document(storage.lastConfirmed() + 1) : std::nullopt;
  TlvWriter body;
  body.addNumber(tag::UnconfirmedCount, waiting);
  if (firstWaiting) body.addDateTime(tag::FirstUnconfirmedDate, firstWaiting->dateTime);
  const std::int32_t code =
      build(device, call, open_kind::CalculationState, DocumentType::CalculationState, body);
  if (code != result::Ok) return code;
  call.properties.setDocumentCount(std::int32_t(waiting));
  // With nothing waiting, the report's own date stands for the first unconfirmed one.
  if (firstWaiting) reportDateTime(call.properties, firstWaiting->dateTime);
  return result::Ok;
}

std::int32_t beginCloseFiscalMode(Device& device, Call&) {
  return begin(device, open_kind::CloseFiscalMode);
}

// The closing names the cashier whose password closes the storage: the name in that
// password's row of the operators table, as every shift document does.
std::int32_t closeFiscalMode(Device& device, Call& call) {
  TlvWriter body;
  const QString cashier = fiscal_bodies::cashierName(device, call.properties.OperatorNumber());
  if (!cashier.isEmpty()) body.add(tag::Cashier, cashier);
  return build(device, call, open_kind::CloseFiscalMode, DocumentType::CloseFiscalMode, body,
               phase::Closed);
}

}  // namespace fiscal_mode_commands
