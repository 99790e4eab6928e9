/*
 * Builds the notification archive file and reads it back. TFNNotificationArchive keeps the program
 * name in cp866 and the RNM and serial in Latin-1, and takes notifications one at a time through
 * Add, which checks each checksum first. FileData joins the fixed-size header with each
 * notification's GetData bytes. It then writes the file checksum into the header last, because
 * that checksum is computed over the finished file. readNotificationArchive walks the same layout
 * the other way: size, title and file checksum first, then records of a tag, a 16-bit length and
 * the bytes, each checked before it is kept.
 */
#include "FNNotificationArchive.h"

#include "EightBitCodePage.h"
#include "FeroxError.h"
#include "NotificationChecksum.h"
#include "PageTexts.h"
#include "TextFiles.h"

#include <QtEndian>

#include <zlib.h>

namespace L = NotificationArchiveLayout;

namespace {

const QString Title = QStringLiteral("Отчет о реализации маркированного товара");

// The text cut or padded with blanks to the field's width.
QByteArray field(QByteArray bytes, qsizetype width) {
  bytes.truncate(width);
  return bytes + QByteArray(width - bytes.size(), ' ');
}

QByteArray latin1(const QString& text) { return text.toLatin1(); }

QByteArray cp866(const QString& text) { return EightBitCodePage::ibm866().encode(text); }

void putUInt32(QByteArray& bytes, qsizetype offset, std::uint32_t value) {
  qToLittleEndian<std::uint32_t>(value, bytes.data() + offset);
}

std::uint32_t uint32At(QByteArrayView bytes, qsizetype offset) {
  return qFromLittleEndian<std::uint32_t>(bytes.data() + offset);
}

// zlib's CRC-32 continues a running value, so the file's checksum can leave out a range.
uLong crc32Continue(uLong running, QByteArrayView bytes) {
  return crc32(running, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
}

std::uint16_t uint16At(QByteArrayView bytes, qsizetype offset) {
  return qFromLittleEndian<std::uint16_t>(bytes.data() + offset);
}

// Only trailing blanks are dropped, the padding that field adds; leading blanks stay.
QString trimmedText(QByteArrayView bytes) {
  QString text = EightBitCodePage::ibm866().decode(bytes);
  while (text.endsWith(u' ')) text.chop(1);
  return text;
}

QByteArray trimmedBytes(QByteArrayView bytes) {
  QByteArray text = bytes.toByteArray();
  while (text.endsWith(' ')) text.chop(1);
  return text;
}

FeroxError badFile(const QString& why) {
  return FeroxError(PageTexts::translate(QStringLiteral("Файл уведомлений поврежден: ")) + why);
}

}  // namespace

TFNNotificationArchive::TFNNotificationArchive(const QString& progName, std::uint8_t ffdVersion,
                                               const QString& fnSerial, const QString& rnm)
    : FProgName(cp866(progName)), FRNM(latin1(rnm)), FFNSerial(latin1(fnSerial)), FFFDVersion(ffdVersion) {}

void TFNNotificationArchive::Add(std::int32_t number, const QByteArray& data) {
  // The notification is built first but handed to the list only after its checksum passes. On a
  // throw the unique_ptr frees it and the list stays as it was.
  auto notification = std::make_unique<TNotification>(number, data);
  if (!notificationChecksumMatches(data))
    throw FeroxError(QStringLiteral("Notification %1: Invalid CRC").arg(number));
  FNotifications.Add(std::move(notification));
}

QString TFNNotificationArchive::ProposedFileName() const {
  const int count = FNotifications.Count();
  // It reads the first and the last item, so at least one notification is needed.
  if (count == 0) throw FeroxError(PageTexts::translate(QStringLiteral("Нет ни одного уведомления")));
  return QStringLiteral("%1_%2_%3")
      .arg(QString::fromLatin1(FFNSerial))
      .arg(FNotifications.Items(0).FNumber)
      .arg(FNotifications.Items(count - 1).FNumber);
}

QByteArray TFNNotificationArchive::header() const {
  const int count = FNotifications.Count();
  // The title, program, RNM and serial fields plus the version byte fill offsets 0 to 358. resize
  // then pads with zero bytes up to HeaderSize, which leaves the count and checksum fields zero
  // until they are written.
  QByteArray header = field(cp866(Title), L::TitleSize) + field(FProgName, L::ProgramSize) +
                      field(FRNM, L::RnmSize) + field(FFNSerial, L::SerialSize) + char(FFFDVersion);
  header.resize(L::HeaderSize, '\0');
  // The numbers are stored as little-endian unsigned 32-bit values. header() reads items 0 and
  // count − 1, so it relies on FileData having refused an empty list.
  putUInt32(header, L::FirstOffset, std::uint32_t(FNotifications.Items(0).FNumber));
  putUInt32(header, L::LastOffset, std::uint32_t(FNotifications.Items(count - 1).FNumber));
  putUInt32(header, L::CountOffset, std::uint32_t(count));
  return header;
}

QByteArray TFNNotificationArchive::FileData() const {
  if (FNotifications.Count() == 0) throw FeroxError(PageTexts::translate(QStringLiteral("Нет ни одного уведомления")));
  QByteArray file = header();
  for (int i = 0; i < FNotifications.Count(); ++i) file += FNotifications.Items(i).GetData();
  // The checksum goes into a field the checksum itself skips or counts as zero, so writing it does
  // not change the value.
  putUInt32(file, L::ChecksumOffset, notificationArchiveChecksum(file));
  return file;
}

void TFNNotificationArchive::SaveToFile(const QString& fileName) const { saveBytes(fileName, FileData()); }

std::uint32_t notificationArchiveChecksum(QByteArrayView file) {
  // The first 370 bytes are summed, then a single zero stands in for byte 374, then everything
  // after it. Bytes 370 to 373 are never fed. A file of 374 bytes or less is summed over at most
  // its first 370 bytes.
  constexpr qsizetype SkippedFrom = 370, ZeroByte = 374;
  // crc32 with a null buffer returns zlib's starting value.
  uLong running = crc32Continue(crc32(0L, Z_NULL, 0), file.first(std::min(file.size(), SkippedFrom)));
  if (file.size() > ZeroByte) {
    running = crc32Continue(running, QByteArrayView("\0", 1));
    running = crc32Continue(running, file.sliced(ZeroByte + 1));
  }
  return std::uint32_t(running);
}

NotificationArchiveFile readNotificationArchive(QByteArrayView file) {
  // The size is checked first, so every fixed offset read below lies inside the file.
  if (file.size() < L::HeaderSize)
    throw badFile(PageTexts::translate(QStringLiteral("длина %1 байт меньше заголовка (%2 байт)")).arg(file.size()).arg(L::HeaderSize));
  if (file.first(L::TitleSize) != field(cp866(Title), L::TitleSize))
    throw badFile(PageTexts::translate(QStringLiteral("нет заголовка отчета о реализации")));
  if (uint32At(file, L::ChecksumOffset) != notificationArchiveChecksum(file))
    throw badFile(PageTexts::translate(QStringLiteral("неверная контрольная сумма файла")));
  NotificationArchiveFile archive;
  archive.programName = trimmedText(file.sliced(L::ProgramOffset, L::ProgramSize));
  archive.rnm = trimmedBytes(file.sliced(L::RnmOffset, L::RnmSize));
  archive.fnSerial = trimmedBytes(file.sliced(L::SerialOffset, L::SerialSize));
  // The version is taken as a raw byte.
  archive.ffdVersion = std::uint8_t(file[L::VersionOffset]);
  archive.firstNumber = uint32At(file, L::FirstOffset);
  archive.lastNumber = uint32At(file, L::LastOffset);
  const std::uint32_t count = uint32At(file, L::CountOffset);
  // Each record is a two-byte tag, a two-byte length and that many bytes. index counts from 1 for
  // the messages.
  for (qsizetype pos = L::HeaderSize; pos < file.size();) {
    const int index = int(archive.notifications.size()) + 1;
    // Fewer than 4 bytes left cannot hold the tag and the length.
    if (file.size() - pos < 4) throw badFile(PageTexts::translate(QStringLiteral("запись %1 обрезана")).arg(index));
    if (uint16At(file, pos) != L::RecordTag)
      throw badFile(PageTexts::translate(QStringLiteral("запись %1 имеет тег %2 вместо %3")).arg(index).arg(uint16At(file, pos)).arg(L::RecordTag));
    const qsizetype length = uint16At(file, pos + 2);
    // A length that runs past the end of the file means the record was cut.
    if (file.size() - pos - 4 < length) throw badFile(PageTexts::translate(QStringLiteral("запись %1 обрезана")).arg(index));
    const QByteArrayView notification = file.sliced(pos + 4, length);
    if (!notificationChecksumMatches(notification))
      throw badFile(PageTexts::translate(QStringLiteral("неверная контрольная сумма уведомления %1")).arg(index));
    archive.notifications.push_back(notification.toByteArray());
    pos += 4 + length;
  }
  // A file without records is refused even when its header says 0, and the header's count must
  // equal the number of records found. The first and last numbers are copied as written.
  if (count == 0 || count != archive.notifications.size())
    throw badFile(PageTexts::translate(QStringLiteral("в заголовке %1 уведомлений, в файле %2")).arg(count).arg(archive.notifications.size()));
  return archive;
}
