#pragma once

#include "Notifications.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

// The notification archive file handed to the marking operator: a 375-byte header, then
// one record per notification. The receiving system checks it byte for byte, so its
// layout and its checksum ranges are fixed (docs/formats.md).
namespace NotificationArchiveLayout {
inline constexpr qsizetype TitleOffset = 0, TitleSize = 66;
inline constexpr qsizetype ProgramOffset = 66, ProgramSize = 256;
inline constexpr qsizetype RnmOffset = 322, RnmSize = 20;
inline constexpr qsizetype SerialOffset = 342, SerialSize = 16;
inline constexpr qsizetype VersionOffset = 358;
inline constexpr qsizetype FirstOffset = 359, LastOffset = 363, CountOffset = 367;
inline constexpr qsizetype ChecksumOffset = 371;
inline constexpr qsizetype HeaderSize = 375;
inline constexpr std::uint16_t RecordTag = 201;
}  // namespace NotificationArchiveLayout

// The notifications of one export and the header of their file.
class TFNNotificationArchive {
 public:
  TFNNotificationArchive(const QString& progName, std::uint8_t ffdVersion, const QString& fnSerial,
                         const QString& rnm);

  // Checks the notification's size and its checksum before it is taken: throws FeroxError
  // ("Notification N: Invalid CRC" for a wrong checksum) and keeps nothing then.
  void Add(std::int32_t number, const QByteArray& data);
  const TNotifications& Notifications() const { return FNotifications; }
  // The storage's serial, the first and the last notification's number, joined by "_".
  QString ProposedFileName() const;
  // The whole file; throws FeroxError "Нет ни одного уведомления" when there is nothing.
  QByteArray FileData() const;
  // Writes the file atomically: a failure leaves any earlier file whole.
  void SaveToFile(const QString& fileName) const;

 private:
  QByteArray header() const;

  QByteArray FProgName;
  QByteArray FRNM;
  QByteArray FFNSerial;
  std::uint8_t FFFDVersion;
  TNotifications FNotifications;
};

// The file checksum: CRC-32 over the whole file except the bytes at 370 to 373, with the
// byte at 374 counted as 0 (the checksum field is written after it is computed).
std::uint32_t notificationArchiveChecksum(QByteArrayView file);

// A notification archive file read back, every part of it checked.
struct NotificationArchiveFile {
  QString programName;
  QByteArray rnm;
  QByteArray fnSerial;
  std::uint8_t ffdVersion = 0;
  std::uint32_t firstNumber = 0;
  std::uint32_t lastNumber = 0;
  std::vector<QByteArray> notifications;
};

// Refuses with FeroxError a file that is short, has another title, a wrong file checksum,
// a record that is cut or mistagged, a notification with a wrong checksum, or a count
// that differs from its records.
NotificationArchiveFile readNotificationArchive(QByteArrayView file);
