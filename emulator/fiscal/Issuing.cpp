#include "Issuing.h"

#include "ExchangeTable.h"
#include "FiscalSign.h"
#include "FiscalTagNumbers.h"
#include "RegistrationRecord.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "StorageKeys.h"

namespace fiscal {
namespace {

bool isRegistrationType(int type) {
  return type == int(DocumentType::Registration) || type == int(DocumentType::Reregistration);
}

}  // namespace

std::int32_t checkRoom(const Storage& storage, const QDateTime& now) {
  const std::uint32_t last = storage.lastNumber();
  if (std::int64_t(last) >= storage.capacity()) return result::FNArchiveFull;
  if (last > 0) {
    const auto previous = storage.document(last);
    if (previous && now < previous->dateTime) return result::FNWrongDateTime;
  }
  const QDateTime expires = storage.expiresAt();
  if (expires.isValid() && now >= expires) return result::FNResourceExhausted;
  if (storage.unconfirmedCount() > 0) {
    const auto oldest = storage.document(storage.lastConfirmed() + 1);
    if (oldest && oldest->dateTime.secsTo(now) > OfdWaitLimitSeconds)
      return result::FNOfdWaitExhausted;
  }
  return result::Ok;
}

IssuedDocument appendDocument(const Storage& storage, StateChange& change, int type,
                              const QDateTime& now, const QByteArray& records) {
  const std::uint32_t number = storage.lastNumber() + 1;
  TlvWriter body;
  body.append(records);
  body.add(tag::StorageSerial, storage.serial());
  if (!isRegistrationType(type)) {
    if (const auto registration = storage.lastRegistration()) {
      const RegistrationData data = readRegistration(*registration);
      body.add(tag::UserInn, data.inn).add(tag::RegistrationNumber, data.rnm);
    }
  }
  body.addNumber(tag::DocumentNumber, number).addDateTime(tag::DateTime, now);
  const std::uint32_t sign = fiscalSign(storage.secret(), number, type, body.bytes());
  body.addNumber(tag::FiscalSign, sign);

  const StoredDocument document{number, type, now, sign, body.bytes()};
  const QString& serial = storage.serial();
  change.put(keys::document(serial, number), document.toText());
  change.put(keys::lastNumber(serial), qint64(number));
  // The new document joins the OFD queue.
  const std::uint32_t waiting = storage.unconfirmedCount() + 1;
  const auto first =
      waiting == 1 ? std::optional(document) : storage.document(storage.lastConfirmed() + 1);
  exchange_table::putQueue(
      storage.device(), change, waiting,
      exchange_table::FirstWaiting{first ? first->number : number, first ? first->dateTime : now});
  if (isRegistrationType(type)) {
    QStringList list;
    for (const std::uint32_t registered : storage.registrations())
      list << QString::number(registered);
    list << QString::number(number);
    change.put(keys::registrations(serial), list.join(u','));
  }
  return {number, sign, now};
}

}  // namespace fiscal
