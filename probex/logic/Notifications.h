#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

class TNotifications;

// One sale notification of marked goods as read from the fiscal storage. A collection
// owns it; moving it to another collection takes it out of the first.
class TNotification {
 public:
  // Throws FeroxError for a notification too short to hold its checksum or too long for
  // the 16-bit length of its file record.
  TNotification(std::int32_t number, QByteArray data);

  std::int32_t FNumber;
  QByteArray FData;

  TNotifications* Owner() const { return FOwner; }
  // Takes the notification out of its collection and appends it to `owner`; only a
  // notification held by a collection can move.
  void SetOwner(TNotifications& owner);
  // The checksum the notification should carry, computed from its bytes.
  std::uint16_t GetCRC() const;
  // The notification's record of the archive file: the tag 201, the length and the bytes.
  QByteArray GetData() const;

 private:
  friend class TNotifications;
  TNotifications* FOwner = nullptr;
};

// The notifications of one export, in the order they were added.
class TNotifications {
 public:
  TNotifications() = default;
  TNotifications(const TNotifications&) = delete;
  TNotifications& operator=(const TNotifications&) = delete;

  int Count() const { return int(FItems.size()); }
  const TNotification& Items(int index) const { return *FItems.at(std::size_t(index)); }
  TNotification& Items(int index) { return *FItems.at(std::size_t(index)); }
  TNotification& Add(std::unique_ptr<TNotification> notification);
  void Clear() { FItems.clear(); }

 private:
  friend class TNotification;
  std::unique_ptr<TNotification> take(const TNotification& notification);

  std::vector<std::unique_ptr<TNotification>> FItems;
};
