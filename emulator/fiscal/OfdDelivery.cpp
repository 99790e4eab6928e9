/*
 * The register's side of the network OFD. next picks the first unconfirmed document and builds the
 * message and the server address from table settings, answered applies the OFD's answer, and
 * failed records a failed exchange. The writes of answered and failed are staged in a StateChange
 * and committed through the device's store, and both return whether that commit succeeded.
 */
#include "OfdDelivery.h"

#include "Device.h"
#include "DeviceTables.h"
#include "DocumentTagRules.h"
#include "ExchangeTable.h"
#include "FiscalTagNumbers.h"
#include "OfdLink.h"
#include "StateStore.h"
#include "Storage.h"
#include "Tlv.h"

#include <QDebug>
#include <QMessageAuthenticationCode>

namespace fiscal::ofd_delivery {
namespace {

// Reads a table field through the device's profile; callers take the alternative they expect with
// std::get.
FieldValue setting(const Device& device, NamedField field) {
  return device_tables::read(device.store, *device.profile, field);
}

// The message's own fiscal sign: the storage's keyed hash of the document it carries.
QByteArray messageSign(const Storage& storage, const StoredDocument& document) {
  // An HMAC-SHA256 over the document's TLV, keyed with the storage's secret and cut to
  // MessageSignSize bytes.
  return QMessageAuthenticationCode::hash(document.tlv, storage.secret(),
                                          QCryptographicHash::Sha256)
      .left(ofd_message::MessageSignSize);
}

// A TLV that does not parse, or lacks the format-version tag, counts as V12.
int formatVersionOf(const StoredDocument& document) {
  const auto records = TlvReader::parse(document.tlv).value_or(std::vector<TlvRecord>());
  const auto version = TlvReader::find(records, tag::FormatVersion);
  return version ? int(version->number()) : format_version::V12;
}

bool commit(Device& device, const StateChange& change) { return device.store.commit(change); }

}  // namespace

// Idle covers simulated mode, no storage, a suspended exchange and an empty queue. A missing head
// document or a missing server yields a reason instead.
std::variant<Idle, Delivery, QString> next(const Device& device) {
  if (device.fiscal.settings.ofdMode != FiscalStorageSettings::OfdMode::Network) return Idle{};
  const Storage storage(device);
  if (!storage.installed() || storage.exchangeSuspended() || storage.unconfirmedCount() == 0)
    return Idle{};
  const auto document = storage.document(storage.lastConfirmed() + 1);
  if (!document) return QStringLiteral("нет ФД %1 в архиве").arg(storage.lastConfirmed() + 1);
  Delivery delivery;
  delivery.host = std::get<QString>(setting(device, NamedField::OfdServer)).trimmed();
  delivery.port = quint16(std::get<std::int64_t>(setting(device, NamedField::OfdPort)));
  delivery.timeoutSeconds = int(std::get<std::int64_t>(setting(device, NamedField::OfdTimeout)));
  // A blank host or port 0 means no server is set, and nothing is sent.
  if (delivery.host.isEmpty() || delivery.port == 0)
    return QStringLiteral("не задан сервер ОФД (таблица 19)");
  delivery.storageSerial = storage.serial();
  delivery.documentNumber = document->number;
  // The application version follows the format version written in the document itself.
  delivery.message = ofd_message::encode(
      {ofd_message::applicationVersionFor(formatVersionOf(*document)), storage.serial(),
       document->type, document->number, document->tlv, messageSign(storage, *document)});
  return delivery;
}

bool answered(Device& device, const Delivery& delivery,
              const ofd_message::Confirmation& confirmation) {
  const Storage storage(device);
  const QDateTime now = device.clock.now();
  StateChange change;
  // The server did answer, so it is marked reached, but with the answer code; the failure is
  // logged and the queue is left as it was.
  if (confirmation.answerCode != 0) {
    exchange_table::putReached(device, change, true, confirmation.answerCode);
    exchange_table::putFailure(device, change, now,
                               QStringLiteral("ФД %1: ОФД ответил кодом %2")
                                   .arg(delivery.documentNumber)
                                   .arg(confirmation.answerCode));
    return commit(device, change);
  }
  // The storage may have moved on while the answer travelled (another storage installed,
  // the queue confirmed otherwise): only the document still first in line is confirmed.
  if (storage.serial() != delivery.storageSerial ||
      storage.lastConfirmed() + 1 != delivery.documentNumber)
    return true;
  // The server counts as reached with code 0.
  exchange_table::putReached(device, change, true, 0);
  // An empty operator sign is replaced with 18 zero bytes, so some sign is always stored and
  // ticketSign returns the stored one rather than deriving it.
  const QByteArray sign =
      confirmation.operatorSign.isEmpty() ? QByteArray(18, '\0') : confirmation.operatorSign;
  ofd::stageConfirmed(device, storage, change, delivery.documentNumber, confirmation.dateTime,
                      sign);
  return commit(device, change);
}

// The server appears in the log line only when a host is set, for example " host:port".
bool failed(Device& device, const QString& why) {
  const QString host = std::get<QString>(setting(device, NamedField::OfdServer)).trimmed();
  const QString server = host.isEmpty()
                             ? QString()
                             : QStringLiteral(" %1:%2").arg(host).arg(
                                   std::get<std::int64_t>(setting(device, NamedField::OfdPort)));
  qWarning().noquote() << QStringLiteral("Виртуальная ККТ: обмен с ОФД%1: %2").arg(server, why);
  StateChange change;
  // The server is marked as not reached, and the reason is logged with the device time.
  exchange_table::putReached(device, change, false, 0);
  exchange_table::putFailure(device, change, device.clock.now(), why);
  return commit(device, change);
}

}  // namespace fiscal::ofd_delivery
