#include "MonochromeRows.h"
#include "PictureFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the picture reader the control and the pages use. Whatever
// they are, the reader refuses them with a message or gives a picture within the size
// limit whose rows can be taken as printer rows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const picture_file::Result result =
      picture_file::decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (const QString* error = std::get_if<QString>(&result)) {
    if (error->isEmpty()) std::abort();
    return 0;
  }
  const QImage& picture = std::get<QImage>(result);
  if (picture.isNull() || picture.width() > picture_file::MaxSide ||
      picture.height() > picture_file::MaxSide)
    std::abort();
  for (int row = 0; row < picture.height(); ++row)
    if (printer_rows::rowOf(picture, row, 64).size() != 64) std::abort();
  return 0;
}
