#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

class TDriver;

// One sale notification as the storage hands it out, block after block.
struct ReadNotification {
  std::int32_t number = 0;
  QByteArray data;
};

// Reads the storage's current notification with FNReadNotificationBlock. None when the
// storage has nothing more to give (result 8) or the reading starts inside a notification
// (a first block at a non-zero offset). Any other failing call stops through
// TDriver::Check. The reading ends once the stated size is reached, on an empty block, or
// past the largest size a notification can have; a notification that then is not
// exactly its stated size is refused with FeroxError.
std::optional<ReadNotification> readNotification(TDriver& driver);

// Which notifications an export keeps: all the storage holds, or `count` from `first` on.
// Notifications numbered below `first` are read and skipped; a `first` below the storage's
// first available notification shortens the count by the difference.
struct NotificationSelection {
  bool all = true;
  std::int32_t first = 0;
  std::int32_t count = 0;
  bool keeps(std::int32_t number) const { return all || number >= first; }
};
NotificationSelection selectNotifications(bool all, std::int32_t firstField, std::int32_t countField,
                                          std::int32_t firstAvailable, std::int32_t availableCount);
