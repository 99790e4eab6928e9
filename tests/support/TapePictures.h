#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The pictures a tape names ("[рисунок receipt-tape-0001.png 576x80]"), read back from
// the tape's folder, and the barcode a picture carries.
namespace tape_pictures {

QStringList pictureFiles(const QString& tapeText);
// The last picture the tape names; a null image when there is none or it cannot be read.
QImage lastPicture(const QString& folder, const QString& tapeText);
// The data of the one barcode found in the picture, decoded by an independent reader.
std::optional<QByteArray> decodeBarcode(const QImage& picture);
// Whether the dot is black.
bool black(const QImage& picture, int x, int y);
// The smallest rectangle holding every black dot: where a scanner is aimed, and where on
// the paper a print landed.
QRect blackArea(const QImage& picture);

}  // namespace tape_pictures
