#include "OperatorConfirmation.h"

#include "DocumentCompletion.h"
#include "FiscalStorage.h"
#include "FiscalTagNumbers.h"
#include "OfdLink.h"
#include "ResultCodes.h"
#include "Storage.h"

#include <QDebug>

namespace fiscal {

std::variant<std::int32_t, StoredDocument> operatorConfirmation(const Device& device,
                                                                std::uint32_t number) {
  const Storage storage(device);
  const auto document = storage.document(number);
  const auto ticket = storage.ticket(number);
  if (!document || !ticket) return result::FNNoData;
  const auto registration = currentRegistration(device);
  TlvWriter records;
  records.add(tag::StorageSerial, storage.serial());
  records.addNumber(tag::DocumentNumber, number);
  records.addDateTime(tag::DateTime, *ticket);
  if (registration && !registration->ofdInn.trimmed().isEmpty())
    records.add(tag::OfdInn, registration->ofdInn);
  records.addBytes(tag::OperatorSign, ofd::ticketSign(*document));
  const int version = documentFormatVersion(storage, DocumentType(document->type), document->tlv);
  if (const auto missing =
          missingTag(DocumentType::OperatorConfirmation, version, records.bytes())) {
    qWarning().noquote() << QStringLiteral(
                                "Виртуальная ККТ: подтверждение оператора не сформировано: нет "
                                "реквизита %1")
                                .arg(*missing);
    return result::FNBadParameters;
  }
  return StoredDocument{number, int(DocumentType::OperatorConfirmation), *ticket, 0,
                        records.bytes()};
}

}  // namespace fiscal
