/*
 * Reads back the pictures a printed tape names and decodes a barcode from one with ZXing.
 * pictureFiles takes file names from the tape's picture lines and lastPicture loads the last of
 * them from the tape's folder. decodeBarcode crops a picture to blackArea, redraws the crop
 * enlarged on a white margin and hands that to ZXing.
 */
#include "TapePictures.h"

#include <QDir>
#include <QRegularExpression>

#include <ZXing/ReadBarcode.h>

namespace tape_pictures {

QStringList pictureFiles(const QString& tapeText) {
  // MultilineOption makes ^ and $ match at each line's ends, so a marker counts only when it fills
  // a whole line.
  static const QRegularExpression line(QStringLiteral("^\\[рисунок (\\S+\\.png) \\d+x\\d+\\]$"),
                                       QRegularExpression::MultilineOption);
  QStringList files;
  for (auto match = line.globalMatch(tapeText); match.hasNext();)
    files.append(match.next().captured(1));
  return files;
}

QImage lastPicture(const QString& folder, const QString& tapeText) {
  const QStringList files = pictureFiles(tapeText);
  if (files.isEmpty()) return {};
  return QImage(QDir(folder).filePath(files.last()));
}

// The mask drops the alpha byte, so only pure black counts; any grey dot is taken as white.
bool black(const QImage& picture, int x, int y) { return (picture.pixel(x, y) & 0xFFFFFF) == 0; }

QRect blackArea(const QImage& picture) {
  QRect area;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (black(picture, x, y)) area |= QRect(x, y, 1, 1);
  return area;
}

std::optional<QByteArray> decodeBarcode(const QImage& printed) {
  const QRect area = blackArea(printed);
  if (area.isEmpty()) return std::nullopt;
  const QImage picture = printed.copy(area);
  // Paper ends where the picture does; a reader wants a quiet margin all round, and sees
  // the dots larger than they are, as a scanner held over the paper does.
  constexpr int Margin = 40;
  constexpr int Zoom = 2;
  QImage padded(picture.width() * Zoom + 2 * Margin, picture.height() * Zoom + 2 * Margin,
                QImage::Format_Grayscale8);
  padded.fill(Qt::white);
  // Each dot becomes a Zoom×Zoom square: a 100×50 crop gives a 280×180 image whose border of 40
  // white dots is left untouched.
  for (int y = 0; y < padded.height() - 2 * Margin; ++y)
    for (int x = 0; x < padded.width() - 2 * Margin; ++x)
      if (black(picture, x / Zoom, y / Zoom)) padded.setPixel(x + Margin, y + Margin, 0);
  // The row stride is passed as bytesPerLine because Qt pads each row to four bytes, which can
  // exceed the width.
  const ZXing::ImageView view(padded.constBits(), padded.width(), padded.height(),
                              ZXing::ImageFormat::Lum, int(padded.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  const ZXing::Result found = ZXing::ReadBarcode(view, hints);
  if (!found.isValid()) return std::nullopt;
  const auto& bytes = found.bytes();
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

}  // namespace tape_pictures
