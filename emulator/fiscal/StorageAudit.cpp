/*
 * Checks the installed storage's archive for consistency without writing anything. Each number
 * from 1 to the last is read back and decoded, and its fiscal sign is recomputed with the
 * storage's secret. A few numbers past the last are then probed, and finally the OFD queue is
 * compared with the stored tickets and the exchange table. Every mismatch is appended to the
 * audit's faults as a message, and each document whose sign was read is listed. auditStateFolder
 * opens a state folder into a fresh Device and picks the model profile from its settings before
 * running the same audit.
 */
#include "StorageAudit.h"

#include "Device.h"
#include "DeviceTables.h"
#include "FiscalSign.h"
#include "FiscalTagNumbers.h"
#include "Storage.h"
#include "StorageKeys.h"
#include "RegisterSettings.h"
#include "Tlv.h"


namespace fiscal {
namespace {

// A document beyond the last number would be one the storage wrote but never counted.
constexpr std::uint32_t LookBeyondLast = 3;

// Returns an empty string when the document passes, or else the first fault in this order: absent,
// misnumbered, undecodable, no sign at the end, sign mismatch. audited is filled only once the
// body decodes and ends in a sign, so an earlier fault leaves its number 0 and the caller leaves
// it out of documents.
QString documentFault(const Storage& storage, std::uint32_t number, AuditedDocument& audited) {
  const auto document = storage.document(number);
  if (!document) return QStringLiteral("ФД %1: нет в архиве").arg(number);
  if (document->number != number)
    return QStringLiteral("ФД %1: хранится под номером %2").arg(number).arg(document->number);
  const TlvDecoding decoded = TlvReader::decode(document->tlv);
  if (!decoded.ok()) return QStringLiteral("ФД %1: тело не читается: %2").arg(number).arg(decoded.error);
  if (decoded.records.empty() || decoded.records.back().tag != tag::FiscalSign)
    return QStringLiteral("ФД %1: нет фискального признака в конце").arg(number);
  const TlvRecord& signRecord = decoded.records.back();
  // The signed bytes are the body minus the encoded sign record at its end; for example, a
  // 200-byte body ending in a 10-byte sign record is signed over its first 190 bytes.
  const QByteArrayView signed_ =
      QByteArrayView(document->tlv).first(document->tlv.size() - signRecord.encoded().size());
  const std::uint32_t expected = fiscalSign(storage.secret(), number, document->type, signed_);
  audited = {number, document->fiscalSign};
  // The sign written in the body must first match the one kept beside the document; only then is
  // the recomputed sign compared.
  if (fiscalSignOf(signRecord.value) != document->fiscalSign)
    return QStringLiteral("ФД %1: ФП в теле %2, в записи %3")
        .arg(number)
        .arg(fiscalSignOf(signRecord.value))
        .arg(document->fiscalSign);
  if (expected != document->fiscalSign)
    return QStringLiteral("ФД %1: ФП %2 не сходится с подписью накопителя")
        .arg(number)
        .arg(document->fiscalSign);
  return {};
}

void auditQueue(const Device& device, const Storage& storage, StorageAudit& audit) {
  const std::uint32_t last = audit.lastNumber;
  const std::uint32_t confirmed = audit.lastConfirmed;
  // A confirmed number past the last would make every ticket check disagree, so the queue audit
  // stops after this one fault.
  if (confirmed > last) {
    audit.faults << QStringLiteral("ОФД подтвердил ФД %1, а последний ФД %2").arg(confirmed).arg(last);
    return;
  }
  for (std::uint32_t number = 1; number <= last; ++number) {
    const bool ticketed = storage.ticket(number).has_value();
    // Each document up to the confirmed number must have a ticket, and no document after it may
    // have one.
    if (ticketed != (number <= confirmed))
      audit.faults << QStringLiteral("ФД %1: квитанция ОФД %2, а подтверждено до ФД %3")
                          .arg(number)
                          .arg(ticketed ? QStringLiteral("есть") : QStringLiteral("нет"))
                          .arg(confirmed);
  }
  const auto waiting =
      std::get<std::int64_t>(device_tables::read(device.store, *device.profile,
                                                 NamedField::ExchangeWaiting, 1));
  const auto firstWaiting =
      std::get<std::int64_t>(device_tables::read(device.store, *device.profile,
                                                 NamedField::ExchangeFirstNumber, 1));
  if (waiting != std::int64_t(last - confirmed))
    audit.faults << QStringLiteral("таблица обмена: ждут %1 ФД, а в очереди %2")
                        .arg(waiting)
                        .arg(last - confirmed);
  // With last 10 and confirmed 7, the first waiting document must be 8; when nothing waits, the
  // expected value is 0 and the check below is skipped.
  const std::int64_t expectedFirst = confirmed < last ? confirmed + 1 : 0;
  if (waiting != 0 && firstWaiting != expectedFirst)
    audit.faults << QStringLiteral("таблица обмена: первый неотправленный ФД %1, а не %2")
                        .arg(firstWaiting)
                        .arg(expectedFirst);
}

}  // namespace

StorageAudit auditStorage(const Device& device) {
  const Storage storage(device);
  StorageAudit audit;
  audit.serial = storage.serial();
  if (!storage.installed()) {
    audit.faults << QStringLiteral("накопитель не установлен");
    return audit;
  }
  audit.lastNumber = storage.lastNumber();
  audit.lastConfirmed = storage.lastConfirmed();
  for (std::uint32_t number = 1; number <= audit.lastNumber; ++number) {
    AuditedDocument audited;
    const QString fault = documentFault(storage, number, audited);
    if (!fault.isEmpty()) audit.faults << fault;
    if (audited.number != 0) audit.documents.push_back(audited);
  }
  // Probes numbers last+1 to last+3 for documents that the last number does not cover.
  for (std::uint32_t number = audit.lastNumber + 1; number <= audit.lastNumber + LookBeyondLast;
       ++number) {
    if (storage.document(number))
      audit.faults << QStringLiteral("ФД %1 лежит за последним номером %2").arg(number).arg(audit.lastNumber);
  }
  auditQueue(device, storage, audit);
  return audit;
}

StorageAudit auditStateFolder(const QString& folder) {
  Device device(folder);
  if (!device.store.open(folder)) {
    StorageAudit audit;
    audit.faults << QStringLiteral("папка состояния не открылась: %1").arg(device.store.error());
    return audit;
  }
  const RegisterSettings settings =
      loadRegisterSettings(settingsFilePath(folder)).settings;
  // When the settings name no known profile, device.profile is left as it was.
  if (const ModelProfile* profile = findProfile(settings.profile)) device.profile = profile;
  return auditStorage(device);
}

}  // namespace fiscal
