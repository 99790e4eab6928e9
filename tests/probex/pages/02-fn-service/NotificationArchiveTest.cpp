/*
 * Checks the notification archive file byte by byte: its 375-byte header (title, program name,
 * RNM, storage serial, format version, first and last number, count, file checksum), the four-byte
 * record head before each notification's data, and how long texts are cut to their fields. Add
 * checks each notification's own checksum and length before keeping it, SaveToFile refuses an
 * empty archive, and readNotificationArchive reads a saved file back whole but throws a FeroxError
 * for each kind of damage. resealed repairs the file checksum after a deliberate change so the
 * reader gets past it to the damage under test.
 */
#include "EightBitCodePage.h"
#include "FNNotificationArchive.h"
#include "FeroxError.h"
#include "NotificationChecksum.h"
#include "SampleNotification.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

#include <zlib.h>

namespace {

namespace L = NotificationArchiveLayout;

// Every number in the header is read as a little-endian 32-bit value starting at `offset`.
std::uint32_t uint32At(const QByteArray& bytes, qsizetype offset) {
  return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

// Plain zlib CRC-32 from a zero seed; the check value on "123456789" below pins it to the standard
// one.
std::uint32_t crc32Of(const QByteArray& bytes) {
  return std::uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// Program name, format version 4, storage serial, then RNM: the serial lands in the 16-byte field
// at 342 and the RNM in the 20-byte field at 322.
TFNNotificationArchive archive() {
  return TFNNotificationArchive("Kelvara: Ferox 1.0.0.1", 4, "9999078900001234", "0000000001012345");
}

TEST(NotificationArchiveTest, OneNotificationMakesTheFileTheReceivingSystemReads) {
  TFNNotificationArchive one = archive();
  const QByteArray data = sampleNotification(100);
  one.Add(17, data);
  const QByteArray file = one.FileData();
  // 375 header bytes, 4 record-head bytes, then the 100 data bytes: 479 in all.
  ASSERT_EQ(file.size(), 375 + 4 + 100);
  // The title is encoded in code page 866 and padded with spaces to its 66 bytes.
  EXPECT_EQ(file.first(66), EightBitCodePage::ibm866().encode(u"Отчет о реализации маркированного товара") +
                                QByteArray(26, ' '));
  EXPECT_EQ(file.sliced(66, 256), QByteArray("Kelvara: Ferox 1.0.0.1") + QByteArray(234, ' '));
  EXPECT_EQ(file.sliced(322, 20), QByteArray("0000000001012345    "));
  EXPECT_EQ(file.sliced(342, 16), QByteArray("9999078900001234"));
  // With one notification numbered 17, first and last number are both 17 and the count is 1.
  EXPECT_EQ(file[358], 4);
  EXPECT_EQ(uint32At(file, 359), 17u);
  EXPECT_EQ(uint32At(file, 363), 17u);
  EXPECT_EQ(uint32At(file, 367), 1u);
  // The record head; its last two bytes hold the length 100 little-endian, as the 65535 case shows
  // at 377.
  EXPECT_EQ(file.sliced(375, 4), QByteArray("\xC9\x00\x64\x00", 4));
  EXPECT_EQ(file.sliced(379), data);
}

TEST(NotificationArchiveTest, TheFileChecksumSkipsItsOwnRangeAndCountsTheLastByteAsZero) {
  EXPECT_EQ(crc32Of("123456789"), 0xCBF43926u);
  TFNNotificationArchive two = archive();
  two.Add(5, sampleNotification(40, 'b'));
  two.Add(6, sampleNotification(300, 'c'));
  QByteArray file = two.FileData();
  EXPECT_EQ(uint32At(file, 359), 5u);
  EXPECT_EQ(uint32At(file, 363), 6u);
  EXPECT_EQ(uint32At(file, 367), 2u);
  // The checksum at 371 covers the file with bytes 370 to 373 removed and byte 374 read as zero,
  // so changing byte 370 must leave it unchanged.
  QByteArray covered = file;
  covered[374] = 0;
  covered.remove(370, 4);
  EXPECT_EQ(uint32At(file, 371), crc32Of(covered));
  file[370] = char(0x55);
  EXPECT_EQ(notificationArchiveChecksum(file), crc32Of(covered)) << "byte 370 is outside the checksum";
  EXPECT_EQ(readNotificationArchive(two.FileData()).notifications.size(), 2u);
}

TEST(NotificationArchiveTest, LongHeaderTextsAreCutToTheirFields) {
  // The 300-character name becomes 256 bytes of 0x8F in code page 866; the 20-digit third argument
  // is cut to the 16-byte serial field and the 24-digit fourth kept to the 20-byte RNM field.
  TFNNotificationArchive long_(QString(300, u'П'), 2, "12345678901234567890", "123456789012345678901234");
  long_.Add(1, sampleNotification(4));
  const QByteArray file = long_.FileData();
  EXPECT_EQ(file.sliced(66, 256), QByteArray(256, char(0x8F))) << "the program name in code page 866";
  EXPECT_EQ(file.sliced(322, 20), QByteArray("12345678901234567890"));
  EXPECT_EQ(file.sliced(342, 16), QByteArray("1234567890123456"));
}

TEST(NotificationArchiveTest, ANotificationIsCheckedBeforeItIsTaken) {
  QByteArray wrong = sampleNotification(50);
  // Flipping one bit of the data leaves bytes 2 and 3 holding a checksum that no longer matches.
  wrong[10] = char(wrong[10] ^ 1);
  const struct {
    QByteArray data;
    QString error;
  } cases[] = {
      {wrong, "Notification 7: Invalid CRC"},
      {QByteArray("\x01\x02\x03", 3), "Уведомление 7: недопустимая длина 3 байт (от 4 до 65535)"},
      {QByteArray(65536, 'x'), "Уведомление 7: недопустимая длина 65536 байт (от 4 до 65535)"},
  };
  for (const auto& c : cases) {
    TFNNotificationArchive refusing = archive();
    try {
      refusing.Add(7, c.data);
      ADD_FAILURE() << "taken: " << c.error.toStdString();
    } catch (const FeroxError& error) {
      EXPECT_EQ(error.message(), c.error);
    }
    // A refused notification leaves nothing behind, so the archive stays empty.
    EXPECT_EQ(refusing.Notifications().Count(), 0) << "nothing is kept";
  }
  TFNNotificationArchive largest = archive();
  // 65535 bytes is the largest length taken; its record head's length bytes then read FF FF.
  largest.Add(8, sampleNotification(65535));
  EXPECT_EQ(largest.FileData().sliced(377, 2), QByteArray("\xFF\xFF"));
}

TEST(NotificationArchiveTest, AnEmptyArchiveIsNotSaved) {
  QTemporaryDir dir;
  const QString name = dir.filePath("empty.crpt2");
  try {
    archive().SaveToFile(name);
    ADD_FAILURE() << "saved";
  } catch (const FeroxError& error) {
    EXPECT_EQ(error.message(), "Нет ни одного уведомления");
  }
  // The refusal comes before any file is created at the path.
  EXPECT_FALSE(QFile::exists(name));
}

TEST(NotificationArchiveTest, TheSavedFileReadsBackWhole) {
  QTemporaryDir dir;
  const QString name = dir.filePath("9999078900001234_3_4.crpt2");
  TFNNotificationArchive saved = archive();
  saved.Add(3, sampleNotification(64, 'd'));
  saved.Add(4, sampleNotification(5, 'e'));
  saved.SaveToFile(name);
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const NotificationArchiveFile read = readNotificationArchive(file.readAll());
  EXPECT_EQ(read.programName, "Kelvara: Ferox 1.0.0.1");
  EXPECT_EQ(read.rnm, "0000000001012345");
  EXPECT_EQ(read.fnSerial, "9999078900001234");
  EXPECT_EQ(read.ffdVersion, 4);
  EXPECT_EQ(read.firstNumber, 3u);
  EXPECT_EQ(read.lastNumber, 4u);
  ASSERT_EQ(read.notifications.size(), 2u);
  EXPECT_EQ(read.notifications[0], sampleNotification(64, 'd'));
  EXPECT_EQ(read.notifications[1], sampleNotification(5, 'e'));
}

// The file with its checksum made right again after a change, so that the reader gets to
// the part the change is about.
QByteArray resealed(QByteArray file) {
  qToLittleEndian<std::uint32_t>(notificationArchiveChecksum(file), file.data() + L::ChecksumOffset);
  return file;
}

TEST(NotificationArchiveTest, TheReaderRefusesAnyDamage) {
  TFNNotificationArchive two = archive();
  two.Add(1, sampleNotification(20));
  two.Add(2, sampleNotification(30));
  // Notification 1's data starts at 379, so byte 385 lies in its data but outside its checksum
  // bytes; the first record ends at 375 + 24, so cutting at 401 leaves two bytes of record 2's
  // head; byte 367 is the low byte of the count.
  const QByteArray good = two.FileData();
  const struct {
    const char* what;
    std::function<QByteArray()> damage;
    const char* error;
  } cases[] = {
      {"short header", [&] { return good.first(374); }, "меньше заголовка"},
      {"other title", [&] { return resealed(QByteArray(good).replace(0, 5, "Отчёт")); }, "нет заголовка"},
      {"file checksum", [&] { return QByteArray(good).replace(400, 1, "!"); }, "контрольная сумма файла"},
      {"notification checksum", [&] { return resealed(QByteArray(good).replace(385, 1, "!")); },
       "контрольная сумма уведомления 1"},
      {"record tag", [&] { return resealed(QByteArray(good).replace(375, 1, "\xCA")); }, "тег 202"},
      {"cut record", [&] { return resealed(good.first(good.size() - 1)); }, "запись 2 обрезана"},
      {"cut record head", [&] { return resealed(good.first(375 + 24 + 2)); }, "запись 2 обрезана"},
      {"count", [&] { return resealed(QByteArray(good).replace(367, 1, "\x03")); }, "в заголовке 3 уведомлений, в файле 2"},
      {"no records", [&] { return resealed(good.first(375)); }, "в файле 0"},
  };
  // Each case damages one part of the good file; resealed is applied wherever the file checksum
  // would otherwise be the first thing to fail.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      readNotificationArchive(c.damage());
      ADD_FAILURE() << "read";
    } catch (const FeroxError& error) {
      EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.error))) << error.message().toStdString();
    }
  }
}

TEST(NotificationArchiveTest, ANotificationMovesBetweenCollections) {
  TNotifications first, second;
  TNotification& moved = first.Add(std::make_unique<TNotification>(1, sampleNotification(8)));
  first.Add(std::make_unique<TNotification>(2, sampleNotification(9)));
  // SetOwner takes the notification out of `first` and appends it to `second`; the same object
  // stays reachable through the old reference.
  moved.SetOwner(second);
  EXPECT_EQ(first.Count(), 1);
  EXPECT_EQ(first.Items(0).FNumber, 2);
  ASSERT_EQ(second.Count(), 1);
  EXPECT_EQ(&second.Items(0), &moved);
  EXPECT_EQ(moved.Owner(), &second);
  // GetCRC gives the checksum the data carries in its bytes 2 and 3.
  EXPECT_EQ(moved.GetCRC(),
            qFromLittleEndian<std::uint16_t>(sampleNotification(8).constData() + 2));
  second.Clear();
  EXPECT_EQ(second.Count(), 0);
}

}  // namespace
