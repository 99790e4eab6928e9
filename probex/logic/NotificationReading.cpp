#include "NotificationReading.h"

#include "FeroxError.h"
#include "NotificationChecksum.h"
#include "TDriver.h"

namespace {

constexpr std::int32_t NoMoreData = 8;

}  // namespace

std::optional<ReadNotification> readNotification(TDriver& driver) {
  ReadNotification notification;
  qsizetype size = 0;
  for (;;) {
    const std::int32_t code = driver.FNReadNotificationBlock();
    if (code == NoMoreData) return std::nullopt;
    TDriver::Check(code);
    if (notification.data.isEmpty() && driver.DataOffset() != 0) return std::nullopt;
    size = driver.NotificationSize();
    notification.number = driver.NotificationNumber();
    const QByteArray block = driver.DataBlock();
    notification.data += block;
    if (block.isEmpty() || notification.data.size() >= size ||
        notification.data.size() > maximumNotificationSize)
      break;
  }
  if (notification.data.size() != size || size < minimumNotificationSize || size > maximumNotificationSize)
    throw FeroxError(QStringLiteral("Уведомление %1 прочитано с ошибкой: получено %2 байт из %3")
                         .arg(notification.number)
                         .arg(notification.data.size())
                         .arg(size));
  return notification;
}
