/*
 * Computes and reads a notification's own checksum, each giving nullopt for sizes outside the
 * declared bounds; notificationChecksumMatches compares the two.
 */
#include "NotificationChecksum.h"

#include "Crc16.h"

namespace {

bool sizeAccepted(QByteArrayView notification) {
  return notification.size() >= minimumNotificationSize &&
         notification.size() <= maximumNotificationSize;
}

}  // namespace

std::optional<std::uint16_t> notificationChecksum(QByteArrayView notification) {
  if (!sizeAccepted(notification)) return std::nullopt;
  // The CRC runs over bytes 0 and 1, then continues from that value over everything from byte 4,
  // skipping the stored checksum in bytes 2 and 3.
  std::uint16_t crc = crc16Ccitt(notification.first(2));
  return crc16Ccitt(notification.sliced(4), 0x1021, crc);
}

std::optional<std::uint16_t> storedNotificationChecksum(QByteArrayView notification) {
  if (!sizeAccepted(notification)) return std::nullopt;
  return std::uint16_t(std::uint8_t(notification[2]) | (std::uint8_t(notification[3]) << 8));
}

bool notificationChecksumMatches(QByteArrayView notification) {
  const auto computed = notificationChecksum(notification);
  // computed is tested first, so two nullopts never count as a match.
  return computed && computed == storedNotificationChecksum(notification);
}
