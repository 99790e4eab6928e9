/*
 * Lets a caller read the storage's waiting sale notifications block by block, confirm them and ask
 * how the exchange stands. beginRead puts a reading position, a notification number and an offset,
 * in device.fiscal.notificationReading at the first unconfirmed notification. readBlock hands out
 * blocks from that position and moves to the next number once a notification has been read whole.
 * confirmRead accepts only the first unconfirmed number with its checksum and commits its removal.
 * getExchangeStatus compares the reading position with the first unconfirmed number. Each command
 * returns FNFailure when no storage is installed.
 */
#include "MarkingCommands.h"

#include "CommandOutputs.h"
#include "Device.h"
#include "DeviceClock.h"
#include "NotificationChecksum.h"
#include "Notifications.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "Storage.h"

namespace notification_commands {
namespace {

using marking::Notifications;

// MessageState.
constexpr int NoExchange = 0;
// The MessageState values getExchangeStatus reports.
constexpr int ReadingBegun = 1;
constexpr int AwaitingConfirmation = 2;

// Stores the reason on the device and returns the code unchanged, so a caller can return the call
// in one step.
std::int32_t refuse(Device& device, std::int32_t code, const QString& reason) {
  device.refusalReason = reason;
  return code;
}

// Number 0 means that none waits and gives size 0, and a number with no stored bytes also gives 0.
std::int32_t notificationSize(const Notifications& kept, std::uint32_t number) {
  return number == 0 ? 0 : std::int32_t(kept.bytes(number).value_or(QByteArray()).size());
}

}  // namespace

std::int32_t beginRead(Device& device, Call& call) {
  const fiscal::Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const Notifications kept(device.store, storage.serial());
  const std::uint32_t first = kept.firstUnconfirmed();
  // Without a waiting notification there is no reading, so a later readBlock answers FNNoData
  // until beginRead finds one.
  device.fiscal.notificationReading =
      first == 0 ? std::nullopt : std::optional(FiscalRuntime::NotificationReading{first, 0});
  PropertyBag& out = call.properties;
  out.setNotificationCount(std::int32_t(kept.unconfirmedCount()));
  out.setNotificationNumber(std::int32_t(first));
  out.setNotificationSize(notificationSize(kept, first));
  return result::Ok;
}

std::int32_t readBlock(Device& device, Call& call) {
  const fiscal::Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  auto& reading = device.fiscal.notificationReading;
  if (!reading) return result::FNNoData;
  const Notifications kept(device.store, storage.serial());
  // A notification confirmed meanwhile is no longer there to read.
  if (reading->number <= kept.lastConfirmed()) *reading = {kept.lastConfirmed() + 1, 0};
  // Past the last one the reading stays, so the storage still knows it was read whole.
  const auto bytes = kept.bytes(reading->number);
  // Once the last notification has been read whole, the reading points one number past it, which
  // has no bytes: FNNoData is returned and the reading is kept.
  if (!bytes) return result::FNNoData;
  // mid stops at the end of the bytes, so a 600-byte notification comes out as blocks of 256, 256
  // and 88 at offsets 0, 256 and 512.
  const QByteArray block = bytes->mid(reading->offset, marking::NotificationBlockSize);
  PropertyBag& out = call.properties;
  out.setDataOffset(std::int32_t(reading->offset));
  out.setDataBlock(block);
  out.setNotificationSize(std::int32_t(bytes->size()));
  out.setNotificationNumber(std::int32_t(reading->number));
  // The offset moves by the block actually returned; when it reaches the size, for example 600 of
  // 600, the reading becomes the next number at offset 0.
  reading->offset += block.size();
  if (reading->offset >= bytes->size()) *reading = {reading->number + 1, 0};
  return result::Ok;
}

std::int32_t confirmRead(Device& device, Call& call) {
  const fiscal::Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const Notifications kept(device.store, storage.serial());
  const std::uint32_t first = kept.firstUnconfirmed();
  // Nothing waits, so there is nothing to confirm.
  if (first == 0) return refuse(device, result::FNNoData, QStringLiteral("нет уведомлений"));
  const std::int32_t number = call.properties.NotificationNumber();
  // Only the oldest waiting notification can be confirmed, so confirmations keep their order.
  if (number != std::int32_t(first))
    return refuse(device, result::FNBadParameters,
                  QStringLiteral("подтверждается уведомление %1, первое неподтверждённое — %2")
                      .arg(number)
                      .arg(first));
  const std::int32_t checksum = call.properties.CheckSum();
  // The checksum is computed again from the stored bytes and compared as a signed 32-bit value
  // with the one the caller sends.
  if (checksum != std::int32_t(notificationChecksum(*kept.bytes(first)).value_or(0)))
    return refuse(device, result::FNBadParameters,
                  QStringLiteral("контрольная сумма %1 не совпадает с контрольной суммой "
                                 "уведомления %2")
                      .arg(checksum)
                      .arg(first));
  // confirmNotification only writes into the change, and nothing leaves the storage until
  // fiscal::commit succeeds; its result is the command's result. The reading position is left as
  // it is.
  StateChange change;
  marking::confirmNotification(device.store, change, storage.serial());
  return fiscal::commit(device, change);
}

std::int32_t getExchangeStatus(Device& device, Call& call) {
  const fiscal::Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const Notifications kept(device.store, storage.serial());
  const std::uint32_t first = kept.firstUnconfirmed();
  const auto& reading = device.fiscal.notificationReading;
  // Read whole but not yet confirmed: the storage waits for the confirmation.
  const int state = first == 0 || !reading    ? NoExchange
                    : reading->number > first ? AwaitingConfirmation
                                              : ReadingBegun;
  PropertyBag& out = call.properties;
  out.setMessageState(state);
  out.setMessageCount(std::int32_t(kept.unconfirmedCount()));
  out.setMessageNumber(std::int32_t(first));
  // When nothing waits, formedAt(0) is empty and the fixed date built here is reported instead.
  fiscal::reportDateTime(
      out, kept.formedAt(first).value_or(wallClock(QDate(1899, 12, 30), QTime(0, 0))));
  // FreeMemorySize is filled with the share of the notification area in use, from 0 to 100.
  out.setFreeMemorySize(kept.fillPercentage());
  return result::Ok;
}

}  // namespace notification_commands
