/*
 * Converts in both directions between QImage and the printer's row bytes, and flips the bit order
 * within bytes for printers that read it the other way.
 */
#include "MonochromeRows.h"

#include <algorithm>

namespace printer_rows {

QByteArray rowOf(const QImage& picture, int row, int byteCount) {
  QByteArray bytes(byteCount, '\0');
  // A picture wider than byteCount*8 dots is cut at the right edge.
  const int width = std::min(picture.width(), byteCount * 8);
  for (int x = 0; x < width; ++x)
    if ((picture.pixel(x, row) & 0xFFFFFF) == 0) bytes[x / 8] = char(bytes[x / 8] | (1 << (x % 8)));
  return bytes;
}

QImage pictureOf(const QList<QByteArray>& rows, int widthDots) {
  QImage picture(widthDots, int(rows.size()), QImage::Format_Mono);
  picture.setColor(0, qRgb(255, 255, 255));
  picture.setColor(1, qRgb(0, 0, 0));
  picture.fill(0);
  for (int y = 0; y < rows.size(); ++y) {
    const QByteArray& row = rows[y];
    const int width = std::min<int>(widthDots, int(row.size()) * 8);
    for (int x = 0; x < width; ++x)
      if ((quint8(row[x / 8]) >> (x % 8)) & 1) picture.setPixel(x, y, 1);
  }
  return picture;
}

QByteArray swapBitOrder(const QByteArray& row) {
  QByteArray swapped(row.size(), '\0');
  for (qsizetype i = 0; i < row.size(); ++i) {
    quint8 in = quint8(row[i]);
    quint8 out = 0;
    // Bit 0 moves to bit 7, so 0x01 becomes 0x80.
    for (int bit = 0; bit < 8; ++bit) out = quint8(out | (((in >> bit) & 1) << (7 - bit)));
    swapped[i] = char(out);
  }
  return swapped;
}

}  // namespace printer_rows
