#pragma once

#include "Tlv.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

class StateChange;
class StateStore;

// The storage's sale notifications of marked goods, one for each receipt that sold
// marked items. A notification is 4 bytes of head and a body of tag records in format
// 1.2: bytes 0-1 the body's length, bytes 2-3 the notification's checksum (both
// little-endian; NotificationChecksum.h), then the receipt's number (1040), date-time
// (1012), fiscal sign (1077), the storage's serial (1041), the user's INN (1018), the
// register's registration number (1037), the settlement sign (1054) and each marked item
// (1059: its code 1163, status 2110, quantity 1023, measure 2108, amount 1043).
// Notifications are numbered from 1 and kept until the caller confirms reading them, in
// order, with the right checksum.
namespace marking {

// The storage's area for notifications waiting for their confirmation.
constexpr qint64 NotificationAreaBytes = 512 * 1024;
// The most of a notification one FNReadNotificationBlock returns.
constexpr qsizetype NotificationBlockSize = 256;

class Notifications {
 public:
  Notifications(const StateStore& store, const QString& storageSerial);

  std::uint32_t lastNumber() const;
  std::uint32_t lastConfirmed() const;
  std::uint32_t unconfirmedCount() const { return lastNumber() - lastConfirmed(); }
  // The first waiting for its confirmation, 0 when none waits.
  std::uint32_t firstUnconfirmed() const;
  std::optional<QByteArray> bytes(std::uint32_t number) const;
  std::optional<QDateTime> formedAt(std::uint32_t number) const;
  // The bytes of the notifications waiting, and the share of the area they take (0-100).
  qint64 usedBytes() const;
  int fillPercentage() const;

 private:
  const StateStore& store_;
  QString serial_;
};

// What the notification says of the receipt it comes from.
struct NotifiedReceipt {
  std::uint32_t documentNumber = 0;
  std::uint32_t fiscalSign = 0;
  QDateTime dateTime;
  int settlementSign = 1;
  QString inn;
  QString rnm;
};

// Head and checksum around a body of records; none for a body too long for one.
std::optional<QByteArray> sealNotification(const QByteArray& body);

// Adds the notification of the receipt's marked items (each a 1059 structure) to
// change: Ok, or FNArchiveFull when the area has no room for it, or FNTlvTooLarge.
std::int32_t addNotification(const StateStore& store, StateChange& change,
                             const QString& storageSerial, const NotifiedReceipt& receipt,
                             const fiscal::TlvWriter& items);

// Confirms the first waiting notification: it leaves the storage.
void confirmNotification(const StateStore& store, StateChange& change,
                         const QString& storageSerial);

}  // namespace marking
