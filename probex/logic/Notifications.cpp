/*
 * Implements the notification and the collection that owns it. The constructor checks the length,
 * and GetCRC and GetData give the checksum and the archive file record. The collection holds
 * unique_ptrs and sets each one's FOwner back-pointer on Add and clears it on take. SetOwner moves
 * a notification by taking it out of its old collection and adding it to the new one, so the
 * object itself stays in place.
 */
#include "Notifications.h"

#include "FeroxError.h"
#include "NotificationChecksum.h"
#include "PageTexts.h"

#include <QtEndian>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::uint16_t NotificationRecordTag = 201;

}  // namespace

TNotification::TNotification(std::int32_t number, QByteArray data) : FNumber(number), FData(std::move(data)) {
  if (FData.size() < minimumNotificationSize || FData.size() > maximumNotificationSize)
    throw FeroxError(PageTexts::translate(QStringLiteral("Уведомление %1: недопустимая длина %2 байт (от %3 до %4)"))
                         .arg(number)
                         .arg(FData.size())
                         .arg(minimumNotificationSize)
                         .arg(maximumNotificationSize));
}

void TNotification::SetOwner(TNotifications& owner) {
  // Moving into the collection that already holds it does nothing, so the notification keeps its
  // position.
  if (FOwner == &owner) return;
  if (!FOwner) throw std::logic_error("a notification outside a collection cannot move");
  // take must come first: it releases the unique_ptr from the old collection, which Add then
  // stores and re-points at the new owner.
  owner.Add(FOwner->take(*this));
}

std::uint16_t TNotification::GetCRC() const { return notificationChecksum(FData).value(); }

QByteArray TNotification::GetData() const {
  QByteArray record(4, '\0');
  // Four header bytes, both fields 16-bit little-endian: the tag, then the data length cast to 16
  // bits.
  qToLittleEndian<std::uint16_t>(NotificationRecordTag, record.data());
  qToLittleEndian<std::uint16_t>(std::uint16_t(FData.size()), record.data() + 2);
  return record + FData;
}

TNotification& TNotifications::Add(std::unique_ptr<TNotification> notification) {
  notification->FOwner = this;
  FItems.push_back(std::move(notification));
  return *FItems.back();
}

std::unique_ptr<TNotification> TNotifications::take(const TNotification& notification) {
  // Matched by address, not by number, so two notifications with the same number stay apart; the
  // notification must be in FItems, since the result is dereferenced without a check.
  const auto found =
      std::ranges::find_if(FItems, [&](const auto& item) { return item.get() == &notification; });
  std::unique_ptr<TNotification> taken = std::move(*found);
  FItems.erase(found);
  // Cleared so the released notification points at no collection until Add sets it again.
  taken->FOwner = nullptr;
  return taken;
}
