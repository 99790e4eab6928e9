/*
 * Builds the operator's confirmation for a stored document from the ticket the storage keeps for
 * it. The document and its ticket are looked up by number. The records written are the storage
 * serial, the number, the ticket's date-time, the OFD's INN from the current registration and the
 * sign taken from the ticket. These records are then checked against the tag rules of the
 * confirmed document's format version. The result is a stored document that reuses the given
 * number, or a refusal that states its reason in words.
 */
#include "OperatorConfirmation.h"

#include "DocumentCompletion.h"
#include "FiscalStorage.h"
#include "FiscalTagNumbers.h"
#include "OfdLink.h"
#include "ResultCodes.h"
#include "Storage.h"

namespace fiscal {

std::variant<Refusal, StoredDocument> operatorConfirmation(const Device& device,
                                                           std::uint32_t number) {
  const Storage storage(device);
  const auto document = storage.document(number);
  const auto ticket = storage.ticket(number);
  // Both the document and its ticket must exist, because the ticket supplies the date-time and the
  // sign refers to the document.
  if (!document || !ticket)
    return Refusal{result::FNNoData,
                   QStringLiteral("документ %1 не подтвержден ОФД или не найден").arg(number)};
  const auto registration = currentRegistration(device);
  TlvWriter records;
  records.add(tag::StorageSerial, storage.serial());
  records.addNumber(tag::DocumentNumber, number);
  records.addDateTime(tag::DateTime, *ticket);
  // A missing registration or a blank INN leaves the OFD's INN out, and missingTag may then name
  // it.
  if (registration && !registration->ofdInn.trimmed().isEmpty())
    records.add(tag::OfdInn, registration->ofdInn);
  records.addBytes(tag::OperatorSign, ofd::ticketSign(storage, *document));
  // The version comes from the confirmed document, so that document's format decides which tags
  // are required.
  const int version = documentFormatVersion(storage, DocumentType(document->type), document->tlv);
  if (const auto missing = missingTag(DocumentType::OperatorConfirmation, version, records.bytes()))
    return Refusal{
        result::FNBadParameters,
        QStringLiteral("подтверждение оператора не сформировано: нет реквизита %1%2")
            .arg(*missing)
            .arg(*missing == tag::OfdInn ? QStringLiteral(" (в регистрации не указан ИНН ОФД)")
                                         : QString())};
  return StoredDocument{number, int(DocumentType::OperatorConfirmation), *ticket, 0,
                        records.bytes()};
}

}  // namespace fiscal
