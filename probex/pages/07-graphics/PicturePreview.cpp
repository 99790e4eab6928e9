#include "PicturePreview.h"

#include "FeroxError.h"
#include "MessageBoxes.h"
#include "PictureFile.h"

#include <QLabel>
#include <QPixmap>

namespace picture_preview {
namespace {

constexpr int PreviewWidth = 320;
constexpr int PreviewHeight = 240;

}  // namespace

QImage read(const QString& path) {
  const picture_file::Result result = picture_file::read(path);
  if (const QString* error = std::get_if<QString>(&result)) throw FeroxError(*error);
  return std::get<QImage>(result);
}

std::optional<Chosen> choose(QWidget* page, const QString& startAt) {
  const auto path = MessageBoxes::chooseFile(
      page, {.mode = MessageBoxes::FileMode::Open,
             .caption = {},
             .fileName = startAt,
             .filter = QStringLiteral("Bitmaps (*.bmp);;Изображения (*.bmp *.png *.gif)"),
             .defaultSuffix = {}});
  if (!path) return std::nullopt;
  return Chosen{*path, read(*path)};
}

void show(QLabel& preview, const QImage& picture) {
  QPixmap pixmap = QPixmap::fromImage(picture);
  if (pixmap.width() > PreviewWidth || pixmap.height() > PreviewHeight)
    pixmap =
        pixmap.scaled(PreviewWidth, PreviewHeight, Qt::KeepAspectRatio, Qt::FastTransformation);
  preview.setPixmap(pixmap);
}

RgbPicture toRgb(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  RgbPicture dots(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) dots.setDot(x, y, rgb.pixel(x, y));
  return dots;
}

QImage toImage(const RgbPicture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_RGB32);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) image.setPixel(x, y, 0xFF000000 | picture.dot(x, y));
  return image;
}

}  // namespace picture_preview
