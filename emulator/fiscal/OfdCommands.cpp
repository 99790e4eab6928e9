/*
 * Command handlers for the OFD exchange: the status of the exchange, the count of unconfirmed
 * documents, the ticket of a document, and printing the OFD's confirmation. Each builds a Storage
 * view of the device and answers through call.properties. Most refuse with FNFailure when no
 * storage is installed, and the status command first applies any suspension the request carries.
 */
#include "FiscalCommands.h"

#include "CommandOutputs.h"
#include "Device.h"
#include "ExchangeTable.h"
#include "OfdLink.h"
#include "OperatorConfirmation.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "Storage.h"
#include "StorageDocumentPrinting.h"
#include "StorageKeys.h"

namespace ofd_commands {
namespace {

using namespace fiscal;

// InfoExchangeStatus.
constexpr int Connected = 1 << 0;
// The status is a combination of these bits.
constexpr int MessageWaiting = 1 << 1;
constexpr int AwaitingTicket = 1 << 2;

// OFDExchangeSuspended, when the request carries it, stops the exchange for as long as the
// caller's session lasts, or lets it go again.
std::int32_t applySuspension(Device& device, const Call& call) {
  // A request without the property changes nothing. A failure to store the moment the exchange
  // resumed answers StorageFailure.
  if (!call.carries(PropertyId::OFDExchangeSuspended)) return result::Ok;
  return ofd::holdSuspension(device, call.session, call.properties.OFDExchangeSuspended())
             ? result::Ok
             : result::StorageFailure;
}

}  // namespace

// The suspension is applied before the Storage at the next steps is read, so exchangeSuspended
// reflects this request.
std::int32_t getInfoExchangeStatus(Device& device, Call& call) {
  if (!Storage(device).installed()) return result::FNFailure;
  if (const std::int32_t failed = applySuspension(device, call)) return failed;
  const Storage storage(device);
  const FiscalStorageSettings& settings = device.fiscal.settings;
  const bool network = settings.ofdMode == FiscalStorageSettings::OfdMode::Network;
  // A suspended exchange never counts as linked. Otherwise network mode asks the exchange table
  // whether the server was reached, and simulated mode only asks whether the OFD is enabled.
  const bool linked = !storage.exchangeSuspended() &&
                      (network ? exchange_table::reached(device) : settings.ofdEnabled);
  const std::uint32_t waiting = storage.unconfirmedCount();
  int status = linked ? Connected : 0;
  // For example, 2 waiting while linked gives 1|2|4 = 7; 2 waiting while not linked gives 2;
  // nothing waiting while linked gives 1.
  if (waiting > 0) status |= MessageWaiting | (linked ? AwaitingTicket : 0);
  PropertyBag& out = call.properties;
  out.setInfoExchangeStatus(status);
  out.setMessageState(0);
  out.setMessageCount(std::int32_t(waiting));
  // The first waiting document follows the last confirmed one.
  const auto first = waiting > 0 ? storage.document(storage.lastConfirmed() + 1) : std::nullopt;
  out.setDocumentNumber(first ? std::int32_t(first->number) : 0);
  // With nothing waiting the date is the zero date, so no earlier call's date passes for
  // a document's.
  reportDateTime(out, first ? first->dateTime : wallClock(QDate(1899, 12, 30), QTime(0, 0)));
  return result::Ok;
}

std::int32_t getUnconfirmedDocCount(Device& device, Call& call) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  call.properties.setDocumentCount(std::int32_t(storage.unconfirmedCount()));
  return result::Ok;
}

// Both the archived document and its ticket must exist; an unknown or still unconfirmed number
// answers FNNoData.
std::int32_t getOFDTicketByDocNumber(Device& device, Call& call) {
  const Storage storage(device);
  const auto number = std::uint32_t(call.properties.DocumentNumber());
  const auto document = storage.document(number);
  const auto ticket = storage.ticket(number);
  if (!document || !ticket) return result::FNNoData;
  reportDateTime(call.properties, *ticket);
  call.properties.setFiscalSignOFD(ofd::ticketSign(storage, *document));
  call.properties.setDocumentNumber(std::int32_t(number));
  return result::Ok;
}

// A refused confirmation keeps its reason for the caller; a print failure passes its code through.
std::int32_t printOperatorConfirm(Device& device, Call& call) {
  if (!Storage(device).installed()) return result::FNFailure;
  const auto made = operatorConfirmation(device, std::uint32_t(call.properties.DocumentNumber()));
  if (const auto* refused = std::get_if<Refusal>(&made)) return reportRefusal(device, *refused);
  const auto printed = printStorageDocument(device, std::get<StoredDocument>(made), false);
  if (const auto* code = std::get_if<std::int32_t>(&printed)) return *code;
  return result::Ok;
}

}  // namespace ofd_commands
