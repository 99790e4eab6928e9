/*
 * Reads one notification from the fiscal storage block by block and works out which notifications
 * an export keeps. readNotification calls FNReadNotificationBlock repeatedly and appends each
 * DataBlock until the stated size is reached. It then checks the assembled length against that
 * size and against the limits from NotificationChecksum.h. selectNotifications turns the page's
 * fields and the storage's available range into a NotificationSelection.
 */
#include "NotificationReading.h"

#include "FeroxError.h"
#include "NotificationChecksum.h"
#include "PageTexts.h"
#include "TDriver.h"

#include <algorithm>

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
    // A first block at a non-zero offset means the reading began inside a notification, so nothing
    // is assembled from the middle.
    if (notification.data.isEmpty() && driver.DataOffset() != 0) return std::nullopt;
    // The size and number are taken again from every block; the values from the last block read
    // are the ones checked.
    size = driver.NotificationSize();
    notification.number = driver.NotificationNumber();
    const QByteArray block = driver.DataBlock();
    notification.data += block;
    // The maximum-size test also ends the loop when the stated size is above the limit, keeping
    // the number of reads bounded.
    if (block.isEmpty() || notification.data.size() >= size ||
        notification.data.size() > maximumNotificationSize)
      break;
  }
  // The loop's early exits all end in this refusal: an empty block before the stated size, data
  // past it, or a stated size outside the limits.
  if (notification.data.size() != size || size < minimumNotificationSize || size > maximumNotificationSize)
    throw FeroxError(PageTexts::translate(QStringLiteral("Уведомление %1 прочитано с ошибкой: получено %2 байт из %3"))
                         .arg(notification.number)
                         .arg(notification.data.size())
                         .arg(size));
  return notification;
}

NotificationSelection selectNotifications(bool all, std::int32_t firstField, std::int32_t countField,
                                          std::int32_t firstAvailable, std::int32_t availableCount) {
  if (all) return {true, firstAvailable, availableCount};
  // Worked in 64 bits so the difference cannot overflow: first 5 with notifications available from
  // 8 and a count of 10 gives 3 missing and a count of 7; the count never drops below 0.
  const std::int64_t missing = firstField < firstAvailable ? std::int64_t(firstAvailable) - firstField : 0;
  const std::int64_t count = std::max<std::int64_t>(0, std::int64_t(countField) - missing);
  return {false, firstField, std::int32_t(count)};
}
