/*
 * Both entry points build a QImageReader and share readFrom. readFrom refuses a picture by format
 * and by header size before decoding, then checks the decoded size again. Every refusal is a
 * message in the Result variant.
 */
#include "PictureFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace picture_file {
namespace {

bool acceptedFormat(const QByteArray& format) {
  return format == "bmp" || format == "png" || format == "gif";
}

Result readFrom(QImageReader& reader) {
  // Set before read(), so that the limit applies to this decode.
  reader.setAllocationLimit(AllocationLimitMb);
  // The format comes from the content, so a renamed file is judged by what it really is.
  reader.setDecideFormatFromContent(true);
  if (!acceptedFormat(reader.format()))
    return QStringLiteral("Файл не является изображением BMP, PNG или GIF");
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
    return QStringLiteral("Изображение больше %1x%1 точек").arg(MaxSide);
  QImage picture = reader.read();
  if (picture.isNull())
    return QStringLiteral("Не удалось прочитать изображение: %1").arg(reader.errorString());
  // Checked again because a reader may not report a valid size before decoding.
  if (picture.width() > MaxSide || picture.height() > MaxSide)
    return QStringLiteral("Изображение больше %1x%1 точек").arg(MaxSide);
  return picture;
}

}  // namespace

Result read(const QString& path) {
  if (!QFileInfo(path).isFile()) return QStringLiteral("Файл не найден: %1").arg(path);
  QImageReader reader(path);
  return readFrom(reader);
}

Result decode(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return readFrom(reader);
}

}  // namespace picture_file
