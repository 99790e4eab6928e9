/*
 * Keeps sale notifications in the state store under keys built from the storage's serial: each
 * notification's bytes as hex text and its time of forming under its number, plus the last number
 * given, the last number confirmed and the bytes in use. Notifications only reads these keys,
 * while addNotification and confirmNotification only write into a StateChange, so nothing changes
 * until the caller commits. The waiting notifications are the numbers from lastConfirmed + 1
 * through lastNumber. Confirming moves lastConfirmed forward by one and takes the oldest
 * notification's bytes off the count in use.
 */
#include "Notifications.h"

#include "FiscalTagNumbers.h"
#include "NotificationChecksum.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "StorageKeys.h"

namespace marking {
namespace {

// Two bytes of body length and two bytes of checksum.
constexpr qsizetype HeadSize = 4;

// For number 3 the keys are the storage prefix plus "notification/3", and the same plus "/at" for
// its time.
QString under(const QString& serial, const QString& name) {
  return fiscal::keys::storagePrefix(serial) + QStringLiteral("notification/") + name;
}
QString lastKey(const QString& serial) { return under(serial, QStringLiteral("last")); }
QString confirmedKey(const QString& serial) { return under(serial, QStringLiteral("confirmed")); }
QString usedKey(const QString& serial) { return under(serial, QStringLiteral("used")); }
QString bytesKey(const QString& serial, std::uint32_t number) {
  return under(serial, QString::number(number));
}
QString formedKey(const QString& serial, std::uint32_t number) {
  return under(serial, QString::number(number) + QStringLiteral("/at"));
}

// Low byte first, so 0x0102 becomes the bytes 02 01.
QByteArray littleEndian16(std::uint16_t value) {
  QByteArray bytes;
  return bytes.append(char(value & 0xFF)).append(char(value >> 8));
}

}  // namespace

Notifications::Notifications(const StateStore& store, const QString& storageSerial)
    : store_(store), serial_(storageSerial) {}

std::uint32_t Notifications::lastNumber() const {
  return std::uint32_t(store_.number(lastKey(serial_)).value_or(0));
}

std::uint32_t Notifications::lastConfirmed() const {
  return std::uint32_t(store_.number(confirmedKey(serial_)).value_or(0));
}

// Numbering starts at 1, so 0 can mean that none waits.
std::uint32_t Notifications::firstUnconfirmed() const {
  return unconfirmedCount() > 0 ? lastConfirmed() + 1 : 0;
}

std::optional<QByteArray> Notifications::bytes(std::uint32_t number) const {
  const auto text = store_.value(bytesKey(serial_, number));
  if (!text) return std::nullopt;
  return QByteArray::fromHex(text->toLatin1());
}

std::optional<QDateTime> Notifications::formedAt(std::uint32_t number) const {
  const auto text = store_.value(formedKey(serial_, number));
  if (!text) return std::nullopt;
  // The stored text is read back as UTC whatever zone it parses to.
  QDateTime at = QDateTime::fromString(*text, Qt::ISODate);
  at.setTimeSpec(Qt::UTC);
  return at;
}

qint64 Notifications::usedBytes() const { return store_.number(usedKey(serial_)).value_or(0); }

int Notifications::fillPercentage() const {
  // Integer percent capped at 100, for example 131072 bytes used of 524288 gives 25.
  return int(std::min<qint64>(100, usedBytes() * 100 / NotificationAreaBytes));
}

std::optional<QByteArray> sealNotification(const QByteArray& body) {
  // The head has to fit together with the body within maximumNotificationSize.
  if (body.size() > maximumNotificationSize - HeadSize) return std::nullopt;
  // The checksum bytes are zero while the checksum is computed over the whole notification, and
  // only afterwards are they filled in low byte first.
  QByteArray notification = littleEndian16(std::uint16_t(body.size())) + QByteArray(2, '\0') + body;
  const std::uint16_t checksum = *notificationChecksum(notification);
  notification[2] = char(checksum & 0xFF);
  notification[3] = char(checksum >> 8);
  return notification;
}

std::int32_t addNotification(const StateStore& store, StateChange& change,
                             const QString& storageSerial, const NotifiedReceipt& receipt,
                             const fiscal::TlvWriter& items) {
  using namespace fiscal::tag;
  // The records are written in this order, and the item structures come after the receipt's
  // fields.
  fiscal::TlvWriter body;
  body.addNumber(DocumentNumber, receipt.documentNumber)
      .addDateTime(DateTime, receipt.dateTime)
      .addBytes(FiscalSign, fiscal::fiscalSignValue(receipt.fiscalSign))
      .add(StorageSerial, storageSerial)
      .add(UserInn, receipt.inn)
      .add(RegistrationNumber, receipt.rnm)
      .addNumber(OperationType, std::uint64_t(receipt.settlementSign))
      .append(items.bytes());
  const auto notification = sealNotification(body.bytes());
  if (!notification) return result::FNTlvTooLarge;
  const Notifications kept(store, storageSerial);
  // The area check counts the new notification, so 524000 bytes in use plus 300 gives 524300,
  // which is over 524288 and returns FNArchiveFull with nothing put into the change.
  const qint64 used = kept.usedBytes() + notification->size();
  if (used > NotificationAreaBytes) return result::FNArchiveFull;
  // Numbers keep counting from the last one given, whatever has been confirmed since.
  const std::uint32_t number = kept.lastNumber() + 1;
  change.put(bytesKey(storageSerial, number), QString::fromLatin1(notification->toHex()));
  change.put(formedKey(storageSerial, number), receipt.dateTime.toString(Qt::ISODate));
  change.put(lastKey(storageSerial), qint64(number));
  change.put(usedKey(storageSerial), used);
  return result::Ok;
}

void confirmNotification(const StateStore& store, StateChange& change,
                         const QString& storageSerial) {
  const Notifications kept(store, storageSerial);
  // The caller has to make sure that a notification waits, as confirmRead does. The count in use
  // drops by that notification's stored size and never goes below 0.
  const std::uint32_t number = kept.firstUnconfirmed();
  const qint64 size = kept.bytes(number).value_or(QByteArray()).size();
  change.remove(bytesKey(storageSerial, number));
  change.remove(formedKey(storageSerial, number));
  change.put(confirmedKey(storageSerial), qint64(number));
  change.put(usedKey(storageSerial), std::max<qint64>(0, kept.usedBytes() - size));
}

}  // namespace marking
