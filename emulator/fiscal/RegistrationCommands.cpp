/*
 * Command handlers for registration reports. beginRegistrationReport opens a document of the kind
 * that ReportTypeInt selects. buildRegistrationReport and buildReregistrationReport choose a kind
 * from the open document or from the call. They build a request from the call's properties and
 * pass it to registerWith, which issues the document, prints it, commits the staged change and
 * reports the result. The remaining handlers read stored registrations back by number or take the
 * latest one.
 */
#include "FiscalCommands.h"

#include "CommandOutputs.h"
#include "Device.h"
#include "Registration.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "Storage.h"
#include "StorageDocumentPrinting.h"
#include "StorageKeys.h"

namespace registration_commands {
namespace {

using namespace fiscal;

// ReportTypeInt: the registration report, the report on a new storage, the report on
// changed details.
constexpr int ReportKinds[] = {open_kind::Registration, open_kind::ReregistrationNewStorage,
                               open_kind::Reregistration};
// The only reason code a new-storage re-registration accepts.
constexpr int StorageReplacedReason = 1;

// Applies the same phase rules as checkPhase, so a report can only be opened when it could later
// be issued.
bool phaseAllows(const Storage& storage, int openKind) {
  switch (openKind) {
    case open_kind::Registration:
      return storage.phase() == phase::Setup;
    case open_kind::ReregistrationNewStorage:
      return storage.phase() == phase::Setup && storage.replacesRegistered();
    default:
      return storage.phase() == phase::FiscalMode;
  }
}

RegistrationRequest requestFrom(const Call& call, RegistrationKind kind) {
  const PropertyBag& in = call.properties;
  RegistrationRequest request;
  request.kind = kind;
  request.inn = in.INN().trimmed();
  request.rnm = in.KKTRegistrationNumber().trimmed();
  request.taxSystems = std::uint32_t(in.TaxType());
  request.workModes = std::uint32_t(in.WorkMode());
  request.reasonCode = in.RegistrationReasonCode();
  return request;
}

// The order of steps matters. A refusal or a print failure returns before commit, so the storage
// stays unchanged. The call's properties get the number, fiscal sign and time only after the
// commit succeeds.
std::int32_t registerWith(Device& device, Call& call, const RegistrationRequest& request) {
  StateChange change;
  const auto issued = registerStorage(device, change, request);
  if (const auto* refused = std::get_if<std::int32_t>(&issued)) return *refused;
  const auto& document = std::get<IssuedDocument>(issued);
  if (const std::int32_t unprinted = printIssued(device, document)) return unprinted;
  if (const std::int32_t failed = commit(device, change)) return failed;
  reportDocument(call.properties, document.number, document.fiscalSign, document.dateTime);
  return result::Ok;
}

}  // namespace

std::int32_t beginRegistrationReport(Device& device, Call& call) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const int reportType = call.properties.ReportTypeInt();
  // Indices 0 to 2 are valid. For example, report type 1 opens a report on a new storage.
  if (reportType < 0 || reportType >= int(std::size(ReportKinds))) return result::InvalidParameters;
  const int kind = ReportKinds[reportType];
  // Beginning again with the same kind already open succeeds without changing anything.
  if (storage.openKind() == kind) return result::Ok;
  if (storage.openKind() != open_kind::None || storage.shiftOpen() || !phaseAllows(storage, kind))
    return result::FNWrongState;
  StateChange change;
  change.put(keys::openDocument(storage.serial()), kind);
  // This drops tags left over from an earlier open document.
  change.remove(keys::openTags(storage.serial()));
  return commit(device, change);
}

std::int32_t buildRegistrationReport(Device& device, Call& call) {
  const Storage storage(device);
  int kind = storage.openKind();
  // An open document's kind overrides ReportTypeInt. The property is only consulted when nothing
  // is open.
  if (kind == open_kind::None) {
    const int reportType = call.properties.ReportTypeInt();
    if (reportType < 0 || reportType >= int(std::size(ReportKinds)))
      return result::InvalidParameters;
    kind = ReportKinds[reportType];
  }
  if (kind == open_kind::Registration)
    return registerWith(device, call, requestFrom(call, RegistrationKind::First));
  if (kind == open_kind::ReregistrationNewStorage)
    return registerWith(device, call, requestFrom(call, RegistrationKind::NewStorage));
  // The changed-details kind is refused here. Such reports go through buildReregistrationReport.
  return result::FNWrongState;
}

std::int32_t buildReregistrationReport(Device& device, Call& call) {
  const Storage storage(device);
  const int open = storage.openKind();
  if (open != open_kind::None && open != open_kind::ReregistrationNewStorage &&
      open != open_kind::Reregistration)
    return result::FNWrongState;
  // With nothing open, the phase decides the kind. For example, Setup takes the new-storage path,
  // which needs a replaced storage and reason 1, while fiscal mode takes the changed-details path.
  const bool newStorage = open == open_kind::ReregistrationNewStorage ||
                          (open == open_kind::None && storage.phase() == phase::Setup);
  if (!newStorage) return registerWith(device, call, requestFrom(call, RegistrationKind::Changed));
  if (!storage.replacesRegistered()) return result::FNWrongState;
  if (call.properties.RegistrationReasonCode() != StorageReplacedReason)
    return result::FNBadParameters;
  return registerWith(device, call, requestFrom(call, RegistrationKind::NewStorage));
}

std::int32_t getFiscalizationResult(Device& device, Call& call) {
  const Storage storage(device);
  // The most recent registration or re-registration.
  const auto document = storage.lastRegistration();
  if (!document) return result::FNNoData;
  reportRegistration(call.properties, storage, *document);
  return result::Ok;
}

std::int32_t getFiscalizationResultByNumber(Device& device, Call& call) {
  const Storage storage(device);
  const auto document = storage.registration(call.properties.RegistrationNumber());
  if (!document) return result::FNNoData;
  reportRegistration(call.properties, storage, *document);
  return result::Ok;
}

std::int32_t requestRegistrationTLV(Device& device, Call& call) {
  const auto document = Storage(device).registration(call.properties.RegistrationNumber());
  if (!document) return result::FNNoData;
  const auto records = TlvReader::parse(document->tlv);
  if (!records) return result::FNFailure;
  const auto found = TlvReader::find(*records, std::uint16_t(call.properties.TagNumber()));
  // A tag that is absent gives FNNoData, and so does one outside the range 0 to 0xFFFF.
  if (!found || call.properties.TagNumber() < 0 || call.properties.TagNumber() > 0xFFFF)
    return result::FNNoData;
  // Returns the whole encoded record, not only its value.
  call.properties.setTLVData(found->encoded());
  return result::Ok;
}

}  // namespace registration_commands
