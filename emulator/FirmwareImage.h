#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>
#include <variant>

// Our firmware image: a header and the program. All numbers little-endian.
//
//   offset  size  field
//   0       4     magic "FXFW"
//   4       2     header format, 1
//   6       8     version text ("1.5"), Latin-1, zero-padded
//   14      4     build number, below 2^31
//   18      4     build date: year (2 bytes), month, day
//   22      4     program size in bytes
//   26      32    SHA-256 of the program
//   58      …     the program
//
// The register takes an image only when every field reads and the checksum matches.
struct FirmwareImage {
  QString version;
  int build = 0;
  QDate date;
  QByteArray program;
};

namespace firmware_image {

constexpr int HeaderSize = 58;

// The image, or why it is refused.
std::variant<FirmwareImage, QString> decode(const QByteArray& bytes);
QByteArray encode(const FirmwareImage& image);
// The whole image's size as its header gives it, when the bytes start with a header.
std::optional<qsizetype> declaredSize(const QByteArray& bytes);

}  // namespace firmware_image
