#include "FNNotificationArchive.h"
#include "FeroxError.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the notification archive reader: it refuses them with a
// message, or every notification it gives is written back into the same records.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView file(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    const NotificationArchiveFile read = readNotificationArchive(file);
    qsizetype records = 0;
    for (const QByteArray& notification : read.notifications) records += 4 + notification.size();
    if (read.notifications.empty() || NotificationArchiveLayout::HeaderSize + records != file.size()) std::abort();
  } catch (const FeroxError& error) {
    if (error.message().isEmpty()) std::abort();
  }
  return 0;
}
