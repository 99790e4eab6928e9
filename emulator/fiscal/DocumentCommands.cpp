/*
 * Answers the storage's document queries: one document's summary by number, its printed text, a
 * receipt's QR-code text, its records one by one, and whole documents from the archive. Each
 * command builds a Storage over the device and only reads from it. Two readings keep state in
 * device.fiscal between calls. requestFiscalDocumentTLV stores a document's encoded records, which
 * readFiscalDocumentTLV then hands out one per call. beginReadArchive fixes the last number that
 * readArchiveItem will accept. Each command returns a result code and sets the answer's values on
 * the call's properties.
 */
#include "FiscalCommands.h"

#include "CommandOutputs.h"
#include "Device.h"
#include "DeviceCall.h"
#include "DocumentText.h"
#include "FiscalStorage.h"
#include "FiscalTagNumbers.h"
#include "Issuing.h"
#include "ResultCodes.h"
#include "Storage.h"

namespace document_commands {
namespace {

using namespace fiscal;

// RequestDocumentType of FNGetDocumentAsString: a document by its number, or a
// registration by its place among the registrations.
constexpr int ByDocumentNumber = 0;
constexpr int ByRegistrationNumber = 1;

// A tag the records lack reads as 0, so a document with missing counters reports zero rather than
// failing.
std::uint64_t numberOf(const std::vector<TlvRecord>& records, std::uint16_t tag) {
  const auto found = TlvReader::find(records, tag);
  return found ? found->number() : 0;
}

// The lines a document of each kind adds to its number, sign and date.
void reportContents(PropertyBag& out, const Storage& storage, const StoredDocument& document) {
  // Records that fail to parse become an empty list. The document's own number, sign and date are
  // still reported, and the tags below are left unset or zero.
  const auto records = TlvReader::parse(document.tlv).value_or(std::vector<TlvRecord>());
  switch (DocumentType(document.type)) {
    case DocumentType::Registration:
    case DocumentType::Reregistration:
      reportRegistration(out, storage, document);
      return;
    case DocumentType::OpenShift:
    case DocumentType::CloseShift:
      out.setSessionNumber(std::int32_t(numberOf(records, tag::ShiftNumber)));
      return;
    case DocumentType::Receipt:
    case DocumentType::Bso:
    case DocumentType::CorrectionReceipt:
    case DocumentType::CorrectionBso:
      out.setOperationType(std::int32_t(numberOf(records, tag::OperationType)));
      if (const auto total = TlvReader::find(records, tag::Total)) out.setSumm1(total->money());
      return;
    case DocumentType::CloseFiscalMode:
      if (const auto inn = TlvReader::find(records, tag::UserInn)) out.setINN(inn->text());
      if (const auto rnm = TlvReader::find(records, tag::RegistrationNumber))
        out.setKKTRegistrationNumber(rnm->text());
      return;
    case DocumentType::OperatorConfirmation:
      return;
    case DocumentType::CalculationState:
      out.setDocumentCount(std::int32_t(numberOf(records, tag::UnconfirmedCount)));
      // Date2 carries only the day (at midnight) and Time2 the full moment of the first
      // unconfirmed document.
      if (const auto first = TlvReader::find(records, tag::FirstUnconfirmedDate)) {
        const QDateTime at = first->dateTime();
        out.setDate2(wallClock(at.date(), QTime(0, 0)));
        out.setTime2(at);
      }
      return;
  }
}

// The text of a receipt's QR code: its date-time, total, storage, number, sign and kind
// of settlement. Nothing for documents that are no receipts.
std::optional<QString> receiptCode(const StoredDocument& document, const QString& storageSerial) {
  switch (DocumentType(document.type)) {
    case DocumentType::Receipt:
    case DocumentType::Bso:
    case DocumentType::CorrectionReceipt:
    case DocumentType::CorrectionBso:
      break;
    default:
      return std::nullopt;
  }
  const auto records = TlvReader::parse(document.tlv).value_or(std::vector<TlvRecord>());
  const auto total = TlvReader::find(records, tag::Total);
  // The total is taken in kopecks and split for the code: 12345 gives s=123.45 and 5 gives s=0.05,
  // with the remainder padded to two digits. A receipt with no total shows s=0.00.
  const std::uint64_t kopecks = total ? total->number() : 0;
  return QStringLiteral("t=%1&s=%2.%3&fn=%4&i=%5&fp=%6&n=%7")
      .arg(document.dateTime.toString(QStringLiteral("yyyyMMddTHHmm")))
      .arg(kopecks / 100)
      .arg(kopecks % 100, 2, 10, QLatin1Char('0'))
      .arg(storageSerial)
      .arg(document.number)
      .arg(document.fiscalSign)
      .arg(numberOf(records, tag::OperationType));
}

// What FNFindDocument tells of a document the storage holds.
void reportFound(const Storage& storage, const StoredDocument& document, PropertyBag& out) {
  out.setDocumentType(document.type);
  // True only when the storage holds a ticket for this document number.
  out.setOFDTicketReceived(storage.ticket(document.number).has_value());
  reportDocument(out, document.number, document.fiscalSign, document.dateTime);
  reportContents(out, storage, document);
}

}  // namespace

std::int32_t findDocument(Device& device, Call& call) {
  const Storage storage(device);
  const auto document = storage.document(std::uint32_t(call.properties.DocumentNumber()));
  if (!document) return result::FNNoData;
  reportFound(storage, *document, call.properties);
  return result::Ok;
}

std::int32_t getDocumentAsString(Device& device, Call& call) {
  const Storage storage(device);
  const PropertyBag& in = call.properties;
  std::optional<StoredDocument> document;
  // An unknown request type is refused before anything is looked up, so it yields
  // InvalidParameters even when no such document exists.
  switch (in.RequestDocumentType()) {
    case ByDocumentNumber:
      document = storage.document(std::uint32_t(in.DocumentNumber()));
      break;
    case ByRegistrationNumber:
      document = storage.registration(in.RegistrationNumber());
      break;
    default:
      return result::InvalidParameters;
  }
  if (!document) return result::FNNoData;
  call.properties.setStringForPrinting(documentText(*document, in.ShowTagNumber()));
  return result::Ok;
}

std::int32_t readFiscalBarcode(Device& device, Call& call) {
  const Storage storage(device);
  const auto document = storage.document(std::uint32_t(call.properties.DocumentNumber()));
  if (!document) return result::FNNoData;
  const auto text = receiptCode(*document, storage.serial());
  // A document that is no receipt gives no code and is answered as if it did not exist.
  if (!text) return result::FNNoData;
  call.properties.setBarCode(*text);
  return result::Ok;
}

std::int32_t requestFiscalDocumentTLV(Device& device, Call& call) {
  const Storage storage(device);
  const auto document = storage.document(std::uint32_t(call.properties.DocumentNumber()));
  if (!document) return result::FNNoData;
  const auto records = TlvReader::parse(document->tlv);
  // A document whose records cannot be parsed fails here and leaves any earlier reading in place,
  // since the reading is replaced only below.
  if (!records) return result::FNFailure;
  FiscalRuntime::Reading reading;
  for (const TlvRecord& record : *records) reading.records.push_back(record.encoded());
  // Replaces any reading in progress, so later reads come from this document's records.
  device.fiscal.reading = std::move(reading);
  call.properties.setDocumentType(document->type);
  // DataLength is the document's whole TLV size in bytes, not the number of records the reads will
  // return.
  call.properties.setDataLength(std::int32_t(document->tlv.size()));
  return result::Ok;
}

std::int32_t readFiscalDocumentTLV(Device& device, Call& call) {
  auto& reading = device.fiscal.reading;
  // With no document requested there is nothing to read, and the caller is told why; past
  // the last record the end of the document is the answer every reader waits for.
  if (!reading)
    return reportRefusal(
        device,
        {result::FNNoData, QStringLiteral("документ не запрошен (FNRequestFiscalDocumentTLV)")});
  // The reading is kept after its last record, so every further call answers FNNoData until a new
  // request.
  if (reading->next >= reading->records.size()) return result::FNNoData;
  call.properties.setTLVData(reading->records[reading->next++]);
  return result::Ok;
}

// The archive is read as it stands now; a reading begun again starts over.
std::int32_t beginReadArchive(Device& device, Call& call) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  if (storage.lastNumber() == 0) return result::FNNoData;
  // Only the last number is fixed now, so documents stored after this call lie outside the
  // reading.
  device.fiscal.archive = FiscalRuntime::ArchiveReading{storage.lastNumber()};
  call.properties.setSerialNumber(storage.serial());
  call.properties.setDocumentNumber(std::int32_t(storage.lastNumber()));
  return result::Ok;
}

// One document of the archive whole: what FNFindDocument says of it, and all its records.
std::int32_t readArchiveItem(Device& device, Call& call) {
  const auto& archive = device.fiscal.archive;
  if (!archive) return result::FNWrongState;
  const std::int64_t number = call.properties.DocumentNumber();
  // Compared as a signed 64-bit number, so a zero or negative DocumentNumber is refused here
  // instead of wrapping in the unsigned cast below. With lastNumber 50, for example, both 0 and 51
  // give FNNoData.
  if (number < 1 || number > std::int64_t(archive->lastNumber)) return result::FNNoData;
  const Storage storage(device);
  const auto document = storage.document(std::uint32_t(number));
  if (!document) return result::FNNoData;
  PropertyBag& out = call.properties;
  reportFound(storage, *document, out);
  // Unlike readFiscalDocumentTLV, the whole TLV goes out in one piece, after the same summary
  // FNFindDocument gives.
  out.setTLVData(document->tlv);
  out.setDataLength(std::int32_t(document->tlv.size()));
  return result::Ok;
}

}  // namespace document_commands
