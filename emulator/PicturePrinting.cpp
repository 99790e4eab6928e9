/*
 * Converts any picture to a one-bit image exactly as wide as the paper and hands it to the
 * printer, which decides by the flags whether to print it now or hold it.
 */
#include "PicturePrinting.h"

#include "Device.h"

#include <algorithm>

namespace picture_printing {
namespace {

int leftEdge(int paperWidth, int pictureWidth, Alignment alignment) {
  switch (alignment) {
    case Alignment::Centre:
      // Integer halving leans left: paper 576 and picture 101 give left 237. A picture wider than
      // the paper starts at 0.
      return std::max(0, (paperWidth - pictureWidth) / 2);
    case Alignment::Right:
      return std::max(0, paperWidth - pictureWidth);
    case Alignment::Left:
      break;
  }
  return 0;
}

QImage onPaper(const QImage& picture, int paperWidth, Alignment alignment) {
  QImage paper(paperWidth, picture.height(), QImage::Format_Mono);
  paper.setColor(0, qRgb(255, 255, 255));
  paper.setColor(1, qRgb(0, 0, 0));
  paper.fill(0);
  const int left = leftEdge(paperWidth, picture.width(), alignment);
  // Columns past the paper's right edge are dropped, so a picture that is too wide loses its right
  // part whatever the alignment.
  const int width = std::min(picture.width(), paperWidth - left);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < width; ++x)
      if ((picture.pixel(x, y) & 0xFFFFFF) == 0) paper.setPixel(left + x, y, 1);
  return paper;
}

}  // namespace

std::int32_t print(Device& device, const PrintFlags& flags, const QImage& picture,
                   Alignment alignment) {
  return device.printer.printPictureAsFlagged(
      flags, onPaper(picture, device.profile->printWidth, alignment));
}

bool fitsPaper(const Device& device, const QImage& picture) {
  return picture.width() <= device.profile->printWidth;
}

}  // namespace picture_printing
