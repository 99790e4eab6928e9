/*
 * Builds fiscal documents into a pending state change and decides when the storage refuses one.
 * checkRoom says whether one more document fits at a given time, and checkItemTag checks a receipt
 * item's tag against the registered format version. appendDocument validates the sent tags,
 * completes the body, appends the storage's own tags, signs, checks that required tags are
 * present, and only then stages its writes: the document, the last number, the OFD queue and, for
 * registrations, the registration list. Refusals carry a code and a Russian reason, which
 * reportRefusal keeps on the device for the command's caller.
 */
#include "Issuing.h"

#include "Device.h"
#include "DocumentCompletion.h"
#include "DocumentTagRules.h"
#include "ExchangeTable.h"
#include "FiscalSign.h"
#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "RegistrationRecord.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "StorageKeys.h"

#include <QDebug>

namespace fiscal {
namespace {

// Only these two types skip the INN and registration number of an earlier registration and get
// added to the storage's registration list.
bool isRegistrationType(DocumentType type) {
  return type == DocumentType::Registration || type == DocumentType::Reregistration;
}

// Only logs and builds the refusal; the reason reaches the device when the caller passes it to
// reportRefusal.
Refusal refuse(std::int32_t code, const QString& why) {
  qWarning().noquote() << QStringLiteral("Виртуальная ККТ: документ не сформирован: %1").arg(why);
  return {code, QStringLiteral("документ не сформирован: %1").arg(why)};
}

}  // namespace

// The reason stays on device.refusalReason until it is overwritten, and the code is returned
// unchanged so a command can return it directly.
std::int32_t reportRefusal(Device& device, const Refusal& refusal) {
  device.refusalReason = refusal.reason;
  return refusal.code;
}

// A catalogued tag reads as its number and its name in «», for example 1055 «name»; an unknown tag
// reads as its number alone.
QString describedTag(std::uint16_t number) {
  const FiscalTag* known = findFiscalTag(number);
  return known ? QStringLiteral("%1 «%2»").arg(number).arg(QString::fromUtf16(known->name))
               : QString::number(number);
}

// Lenient by design of the checks: with no registration yet, or a version not in the known set,
// every tag passes; only an Absent presence for the item structure in that version refuses.
std::int32_t checkItemTag(Device& device, std::uint16_t number) {
  const auto registration = Storage(device).lastRegistration();
  if (!registration) return result::Ok;
  const int version = readRegistration(*registration).ffdVersion;
  if (!knownFormatVersion(version) ||
      presenceOf(structureRules(Structure::Item), version, number) != Presence::Absent)
    return result::Ok;
  return reportRefusal(device, {result::FNForbiddenTag,
                                QStringLiteral("реквизит %1 не входит в предмет расчета в ФФД %2")
                                    .arg(describedTag(number), formatVersionName(version))});
}

// The checks run in a fixed order, and the first failure decides the code. A full archive is
// reported before a clock that went backwards. The previous date is only looked up when a document
// exists (last > 0).
std::int32_t checkRoom(const Storage& storage, const QDateTime& now) {
  const std::uint32_t last = storage.lastNumber();
  // lastNumber is widened to 64 bits before the comparison with capacity.
  if (std::int64_t(last) >= storage.capacity()) return result::FNArchiveFull;
  if (last > 0) {
    const auto previous = storage.document(last);
    if (previous && now < previous->dateTime) return result::FNWrongDateTime;
  }
  const QDateTime expires = storage.expiresAt();
  if (expires.isValid() && now >= expires) return result::FNResourceExhausted;
  // The oldest waiting document is lastConfirmed + 1. For example, with 7 confirmed, document 8's
  // age in seconds is measured against OfdWaitLimitSeconds.
  if (storage.unconfirmedCount() > 0) {
    const auto oldest = storage.document(storage.lastConfirmed() + 1);
    if (oldest && oldest->dateTime.secsTo(now) > OfdWaitLimitSeconds)
      return result::FNOfdWaitExhausted;
  }
  return result::Ok;
}

// Every refusal returns before the first change.put, so a refused document leaves change
// untouched.
std::variant<Refusal, IssuedDocument> appendDocument(const Storage& storage, StateChange& change,
                                                     DocumentType type, const QDateTime& now,
                                                     const QByteArray& body,
                                                     const QByteArray& sentRecords) {
  // The forbidden-tag check sees the sent records with the correction basis already added.
  const QByteArray sent = withCorrectionBasis(type, sentRecords);
  const int version = documentFormatVersion(storage, type, body);
  if (!knownFormatVersion(version))
    return refuse(result::FNBadParameters,
                  QStringLiteral("версия ФФД %1 не поддерживается").arg(version));
  const QString versionName = formatVersionName(version);
  if (const auto extra = forbiddenTag(type, version, sent))
    return refuse(result::FNForbiddenTag, QStringLiteral("реквизит %1 не входит в этот документ "
                                                         "в ФФД %2")
                                              .arg(describedTag(*extra), versionName));
  // The number comes from the store, not from change, so a second document staged into the same
  // change would get the same number. For example, last number 41 gives 42.
  const std::uint32_t number = storage.lastNumber() + 1;
  TlvWriter records;
  records.append(completeBody(storage, type, version, number, now, body, sent));
  // Tag order matters: the sign at the next steps covers the bytes as they stand then, the
  // completed body followed by serial, INN and registration number, document number and date-time.
  // The sign itself is not part of its own input.
  records.add(tag::StorageSerial, storage.serial());
  if (!isRegistrationType(type)) {
    if (const auto registration = storage.lastRegistration()) {
      const RegistrationData data = readRegistration(*registration);
      records.add(tag::UserInn, data.inn).add(tag::RegistrationNumber, data.rnm);
    }
  }
  records.addNumber(tag::DocumentNumber, number).addDateTime(tag::DateTime, now);
  const std::uint32_t sign = fiscalSign(storage.secret(), number, int(type), records.bytes());
  records.addBytes(tag::FiscalSign, fiscalSignValue(sign));
  // The required-tag check runs after the storage's own tags and the sign are in, so those count
  // as present.
  if (const auto missing = missingTag(type, version, records.bytes()))
    return refuse(result::FNBadParameters,
                  QStringLiteral("нет реквизита %1, обязательного в ФФД %2")
                      .arg(describedTag(*missing), versionName));
  if (taxSystemUnsaid(storage, type, records.bytes()))
    return refuse(result::FNBadParameters,
                  QStringLiteral("нет реквизита %1: ККТ зарегистрирована с несколькими "
                                 "системами налогообложения, чек называет свою")
                      .arg(describedTag(tag::TaxSystem)));

  // The document is stored as text under its serial and number, and the last number is advanced in
  // the same change.
  const StoredDocument document{number, int(type), now, sign, records.bytes()};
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
  // The whole list is rewritten: the earlier registration numbers plus this one, comma-joined, for
  // example "1,15" after a re-registration issued as document 15.
  if (isRegistrationType(type)) {
    QStringList list;
    for (const std::uint32_t registered : storage.registrations())
      list << QString::number(registered);
    list << QString::number(number);
    change.put(keys::registrations(serial), list.join(u','));
  }
  // The result carries the version actually used for completion, which may differ from what the
  // caller's body implied.
  return IssuedDocument{number, sign, now, version, int(type), records.bytes()};
}

}  // namespace fiscal
