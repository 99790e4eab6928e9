/*
 * Reads and writes the firmware image format: a little-endian header holding a tag, a format
 * number, an eight-byte version, the build, the date, the program size and the SHA-256 of the
 * program, followed by the program itself. decode checks each header part in turn and returns the
 * first failure as a reason text; encode writes the same layout.
 */
#include "FirmwareImage.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <limits>

namespace firmware_image {
namespace {

const QByteArray Magic = QByteArrayLiteral("FXFW");
constexpr quint16 HeaderFormat = 1;
constexpr int VersionSize = 8;

QByteArray digest(const QByteArray& program) {
  return QCryptographicHash::hash(program, QCryptographicHash::Sha256);
}

template <class T>
T numberAt(const QByteArray& bytes, int offset) {
  // Reads a little-endian T at offset; decode and declaredSize check the size against HeaderSize
  // before reading header fields.
  return qFromLittleEndian<T>(bytes.constData() + offset);
}

template <class T>
void append(QByteArray& bytes, T value) {
  char raw[sizeof(T)];
  qToLittleEndian(value, raw);
  bytes.append(raw, sizeof(T));
}

}  // namespace

std::optional<qsizetype> declaredSize(const QByteArray& bytes) {
  if (bytes.size() < HeaderSize || !bytes.startsWith(Magic)) return std::nullopt;
  // The program size sits at offset 22, after the 4-byte tag, 2-byte format, 8-byte version,
  // 4-byte build and 4-byte date.
  return HeaderSize + qsizetype(numberAt<quint32>(bytes, 22));
}

std::variant<FirmwareImage, QString> decode(const QByteArray& bytes) {
  if (bytes.size() < HeaderSize || !bytes.startsWith(Magic))
    return QStringLiteral("файл не является образом прошивки");
  if (numberAt<quint16>(bytes, 4) != HeaderFormat)
    return QStringLiteral("неизвестный формат заголовка образа");
  const QByteArray versionBytes = bytes.mid(6, VersionSize);
  const qsizetype end = versionBytes.indexOf('\0');
  const QByteArray version = end < 0 ? versionBytes : versionBytes.left(end);
  // The version must be non-empty and followed only by zero bytes to the end of its eight: "1.2"
  // plus five zero bytes passes, while a non-zero byte after the first zero fails.
  if (version.isEmpty() || versionBytes.mid(version.size()).count('\0') != VersionSize - version.size())
    return QStringLiteral("версия в заголовке образа не читается");
  for (const char c : version)
    if (c < 0x20 || c > 0x7E) return QStringLiteral("версия в заголовке образа не читается");
  FirmwareImage image;
  image.version = QString::fromLatin1(version);
  const quint32 build = numberAt<quint32>(bytes, 14);
  if (build > quint32(std::numeric_limits<std::int32_t>::max()))
    return QStringLiteral("номер сборки в заголовке образа не читается");
  image.build = int(build);
  // The year at offset 18 takes two bytes, then month and day one byte each; QDate rejects values
  // such as month 13.
  image.date = QDate(numberAt<quint16>(bytes, 18), quint8(bytes[20]), quint8(bytes[21]));
  if (!image.date.isValid()) return QStringLiteral("дата в заголовке образа не читается");
  const quint32 size = numberAt<quint32>(bytes, 22);
  if (size == 0 || qsizetype(size) != bytes.size() - HeaderSize)
    return QStringLiteral("размер программы не совпадает с заголовком образа");
  image.program = bytes.mid(HeaderSize);
  // The 32 bytes from offset 26 must equal the SHA-256 digest of the program.
  if (digest(image.program) != bytes.mid(26, 32))
    return QStringLiteral("контрольная сумма образа не совпадает");
  return image;
}

QByteArray encode(const FirmwareImage& image) {
  QByteArray bytes = Magic;
  append<quint16>(bytes, HeaderFormat);
  // The version is cut or zero-padded to eight Latin-1 bytes, the width decode reads.
  bytes.append(image.version.toLatin1().left(VersionSize).leftJustified(VersionSize, '\0'));
  append<quint32>(bytes, quint32(image.build));
  append<quint16>(bytes, quint16(image.date.year()));
  bytes.append(char(image.date.month()));
  bytes.append(char(image.date.day()));
  append<quint32>(bytes, quint32(image.program.size()));
  bytes.append(digest(image.program));
  bytes.append(image.program);
  return bytes;
}

}  // namespace firmware_image
