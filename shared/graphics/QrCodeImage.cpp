/*
 * Encodes the UTF-8 text with libqrencode and copies its dark modules into a white RGB32 image,
 * offset by the quiet zone.
 */
#include "QrCodeImage.h"

#include <qrencode.h>

#include <memory>

QImage qrCodeImage(const QString& text, int quietZone) {
  const QByteArray bytes = text.toUtf8();
  if (bytes.isEmpty() || quietZone < 0) return {};
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
  if (!code) return {};
  const int modules = code->width;
  // Example: a 21-module code with quietZone 4 is 29 pixels square.
  const int side = modules + 2 * quietZone;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int y = 0; y < modules; ++y)
    for (int x = 0; x < modules; ++x)
      if (code->data[y * modules + x] & 1) image.setPixel(x + quietZone, y + quietZone, qRgb(0, 0, 0));
  return image;
}
