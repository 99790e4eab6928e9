#pragma once

#include "RgbPicture.h"

#include <QImage>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

// Pictures on the image pages: chosen in a dialog and read by the shared picture reader,
// shown in a preview, and converted to the dots the page logic works on.
namespace picture_preview {

// The chosen file's path and picture; none when the dialog is cancelled. Throws
// FeroxError with the reader's message for a file that is not a usable picture.
struct Chosen {
  QString path;
  QImage picture;
};
std::optional<Chosen> choose(QWidget* page, const QString& startAt);
// Reads the file; throws FeroxError with the reader's message when it cannot.
QImage read(const QString& path);

// Makes a label the preview of a picture: it tells that none is loaded until show()
// gives it one.
void prepare(QLabel& preview);
// Shows the picture whole: scaled down, keeping its proportions, to the preview's size
// now and whenever that changes; a smaller picture dot for dot.
void show(QLabel& preview, const QImage& picture);

RgbPicture toRgb(const QImage& picture);
QImage toImage(const RgbPicture& picture);

}  // namespace picture_preview
