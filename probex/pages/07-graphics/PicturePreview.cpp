/*
 * Loads pictures chosen in a file dialog, shows them in a label scaled down to fit, and converts
 * between QImage and RgbPicture. A FittedPicture child object keeps the full pixmap and fits it
 * again on every resize of the label. fittedPicture finds that object by its name or creates it,
 * so prepare and show use the same one for a given label. Read errors from picture_file become
 * FeroxError.
 */
#include "PicturePreview.h"

#include "FeroxError.h"
#include "MessageBoxes.h"
#include "PageTexts.h"
#include "PictureFile.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>

namespace picture_preview {
namespace {

// Room for a picture beside the page's fields on a laptop screen.
constexpr QSize SmallestPreview(240, 160);

// The picture a preview shows, fitted again to the label whenever its size changes.
class FittedPicture : public QObject {
 public:
  // Parented to the label, so it lives as long as the label, and filtering the label's events lets
  // it see each resize.
  explicit FittedPicture(QLabel& label) : QObject(&label), label_(label) {
    setObjectName(QStringLiteral("fittedPicture"));
    label.installEventFilter(this);
  }

  void show(const QImage& picture) {
    picture_ = QPixmap::fromImage(picture);
    fit();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) fit();
    // Returning false lets the label handle the resize as well.
    return false;
  }

 private:
  void fit() {
    if (picture_.isNull()) return;
    const QSize room = label_.contentsRect().size();
    const bool fits = picture_.width() <= room.width() && picture_.height() <= room.height();
    // A picture that fits, or a label with no room yet, is shown at full size; a larger one is
    // scaled down keeping its aspect ratio, so 800×600 in a 400×400 room becomes 400×300.
    label_.setPixmap(fits || room.isEmpty()
                         ? picture_
                         : picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }

  QLabel& label_;
  QPixmap picture_;
};

FittedPicture& fittedPicture(QLabel& preview) {
  auto* fitted =
      preview.findChild<QObject*>(QStringLiteral("fittedPicture"), Qt::FindDirectChildrenOnly);
  // The object name set in the constructor is the lookup key; the first call for a label creates
  // the object.
  return fitted ? *static_cast<FittedPicture*>(fitted) : *new FittedPicture(preview);
}

}  // namespace

QImage read(const QString& path) {
  const picture_file::Result result = picture_file::read(path);
  // The QString alternative of the result carries the error text.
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
  // The path is read at once, so a bad file throws before the caller gets a result.
  return Chosen{*path, read(*path)};
}

void prepare(QLabel& preview) {
  preview.setText(PageTexts::translate(QStringLiteral("Изображение не загружено")));
  // The picture is fitted to the label, so a large one never widens the page.
  preview.setMinimumSize(SmallestPreview);
  fittedPicture(preview);
}

void show(QLabel& preview, const QImage& picture) { fittedPicture(preview).show(picture); }

RgbPicture toRgb(const QImage& picture) {
  // Converting to RGB32 first gives pixel() the same layout for any source format.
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
