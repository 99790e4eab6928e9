#pragma once

#include "NotificationChecksum.h"

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

// A sale notification of `size` bytes that carries its own checksum in bytes 2 and 3, its
// other bytes drawn from `seed`.
inline QByteArray sampleNotification(qsizetype size, char seed = 'a') {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = char(seed + i % 23);
  qToLittleEndian<std::uint16_t>(notificationChecksum(bytes).value(), bytes.data() + 2);
  return bytes;
}
