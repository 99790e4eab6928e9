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
