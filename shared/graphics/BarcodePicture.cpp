/*
 * Turns a Request into a one-bit image through the zint encoder. draw first checks the sizes and
 * the data length. It then creates a symbol owned by a unique_ptr, so that every early return
 * frees it. Next it maps the symbology, applies the options, adapts the data and encodes. A
 * failure at any step comes back as a message in the Picture variant. On success, picture() paints
 * the symbol's bit-packed rows, each module a block moduleDots wide and as high as its row in
 * dots.
 */
#include "BarcodePicture.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace barcode {
namespace {

// ZBarcode_Delete runs only for a non-null symbol, since unique_ptr skips its deleter on null.
struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

int encoderCode(Symbology symbology) {
  switch (symbology) {
    case Symbology::Code128:
      return BARCODE_CODE128;
    case Symbology::Code128B:
      return BARCODE_CODE128B;
    case Symbology::Code39:
      return BARCODE_CODE39;
    case Symbology::Code93:
      return BARCODE_CODE93;
    case Symbology::Codabar:
      return BARCODE_CODABAR;
    case Symbology::Itf14:
      return BARCODE_ITF14;
    case Symbology::Interleaved2of5:
      return BARCODE_C25INTER;
    case Symbology::UpcA:
      return BARCODE_UPCA;
    case Symbology::UpcE:
      return BARCODE_UPCE;
    case Symbology::Ean13:
    // Both EAN lengths go to one encoder code; the encoder tells them apart by the number of
    // digits given.
    case Symbology::Ean8:
      return BARCODE_EANX;
    case Symbology::Code32:
      return BARCODE_CODE32;
    case Symbology::DataBarOmnidirectional:
      return BARCODE_DBAR_OMN;
    case Symbology::DataBarTruncated:
      // Truncated uses the omnidirectional encoding; picture() makes it truncated by capping its
      // height.
      return BARCODE_DBAR_OMN;
    case Symbology::DataBarLimited:
      return BARCODE_DBAR_LTD;
    case Symbology::DataBarExpanded:
      return BARCODE_DBAR_EXP;
    case Symbology::DataBarStacked:
      return BARCODE_DBAR_STK;
    case Symbology::DataBarStackedOmnidirectional:
      return BARCODE_DBAR_OMNSTK;
    case Symbology::DataBarExpandedStacked:
      return BARCODE_DBAR_EXPSTK;
    case Symbology::QrCode:
      return BARCODE_QRCODE;
    case Symbology::Pdf417:
      return BARCODE_PDF417;
    case Symbology::DataMatrix:
      return BARCODE_DATAMATRIX;
    case Symbology::Aztec:
      return BARCODE_AZTEC;
  }
  // Reached only by a value outside the enumeration.
  return BARCODE_CODE128;
}

// The encoder takes an EAN-8 as its seven digits and an EAN-13 as its twelve; a code
// given with its check digit is checked by the encoder.
bool lengthFits(Symbology symbology, qsizetype length) {
  if (symbology == Symbology::Ean8) return length == 7 || length == 8;
  if (symbology == Symbology::Ean13) return length == 12 || length == 13;
  return length > 0;
}

// Expanded DataBar carries application identifiers; plain data goes under the
// identifier for information agreed between partners (90).
QByteArray encoderData(Symbology symbology, const QByteArray& data) {
  const bool expanded =
      symbology == Symbology::DataBarExpanded || symbology == Symbology::DataBarExpandedStacked;
  // Data that already starts with '[' is taken as carrying its own identifiers; "ABC" becomes
  // "[90]ABC".
  if (expanded && !data.startsWith('[')) return "[90]" + data;
  return data;
}

void setOptions(zint_symbol& symbol, const Request& request) {
  // No human-readable text and no descending guard bars: the picture is the bars alone.
  symbol.show_hrt = 0;
  symbol.guard_descent = 0;
  switch (request.symbology) {
    case Symbology::Pdf417:
      symbol.option_1 = request.errorLevel;
      symbol.option_2 = request.columns;
      symbol.option_3 = request.rows;
      break;
    case Symbology::QrCode:
      // errorLevel 0 becomes option 1, and so on; the default -1 leaves option_1 as the encoder
      // set it.
      if (request.errorLevel >= 0) symbol.option_1 = request.errorLevel + 1;
      symbol.option_2 = request.version;
      break;
    case Symbology::DataBarExpanded:
    case Symbology::DataBarExpandedStacked:
      symbol.input_mode = GS1_MODE;
      if (request.symbology == Symbology::DataBarExpandedStacked) symbol.option_2 = 2;
      break;
    default:
      break;
  }
}

bool moduleSet(const zint_symbol& symbol, int row, int column) {
  // encoded_data holds eight modules per byte, low bit first: column 10 is bit 2 of byte 1.
  return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

// Row heights in modules: a row the encoder leaves at 0 shares what its fixed rows leave
// of the symbol's height.
std::vector<double> rowModules(const zint_symbol& symbol) {
  double fixed = 0;
  int shared = 0;
  for (int row = 0; row < symbol.rows; ++row) {
    fixed += symbol.row_height[row];
    if (symbol.row_height[row] <= 0) ++shared;
  }
  // Example: height 50 with row heights 0, 0 and 10 leaves 40 for two rows, 20 modules each; a
  // share below 1 becomes 1.
  const double share = shared ? std::max(1.0, (symbol.height - fixed) / shared) : 0;
  std::vector<double> modules;
  for (int row = 0; row < symbol.rows; ++row)
    modules.push_back(symbol.row_height[row] > 0 ? symbol.row_height[row] : share);
  return modules;
}

// A truncated DataBar is an omnidirectional one no higher than 13 modules.
constexpr int TruncatedModules = 13;

// Each module becomes a square of moduleDots; a single-row symbol is stretched to the
// requested height instead.
QImage picture(const zint_symbol& symbol, const Request& request) {
  const int module = std::max(1, request.moduleDots);
  // Only a single-row symbol with a requested height is stretched; with heightDots 0 the encoder's
  // row height is kept, scaled by the module.
  const bool singleRow = symbol.rows == 1 && request.heightDots > 0;
  std::vector<int> heights;
  for (const double modules : rowModules(symbol))
    heights.push_back(std::max(1, int(std::lround(modules * module))));
  if (request.symbology == Symbology::Pdf417 && request.rowModules > 0)
    std::ranges::fill(heights, request.rowModules * module);
  if (singleRow) {
    heights[0] = request.heightDots;
    if (request.symbology == Symbology::DataBarTruncated)
      heights[0] = std::min(heights[0], TruncatedModules * module);
  }
  int total = 0;
  for (const int height : heights) total += height;
  QImage image(symbol.width * module, total, QImage::Format_Mono);
  // Colour index 0 is white and 1 is black, so fill(0) clears the image and setPixel with 1 draws
  // a bar.
  image.setColor(0, qRgb(255, 255, 255));
  image.setColor(1, qRgb(0, 0, 0));
  image.fill(0);
  int top = 0;
  for (int row = 0; row < symbol.rows; ++row) {
    for (int column = 0; column < symbol.width; ++column) {
      if (!moduleSet(symbol, row, column)) continue;
      for (int y = top; y < top + heights[std::size_t(row)]; ++y)
        for (int x = column * module; x < (column + 1) * module; ++x) image.setPixel(x, y, 1);
    }
    top += heights[std::size_t(row)];
  }
  return image;
}

}  // namespace

Picture draw(const Request& request) {
  // Sizes are checked before anything is allocated; heightDots and rowModules may be 0 to keep the
  // encoder's own.
  if (request.moduleDots < 1 || request.moduleDots > MaxModuleDots || request.heightDots < 0 ||
      request.heightDots > MaxHeightDots || request.rowModules < 0 ||
      request.rowModules > MaxModuleDots)
    return QStringLiteral("Размеры штрихкода вне допустимых пределов");
  if (!lengthFits(request.symbology, request.data.size()))
    return QStringLiteral("Неверная длина данных штрихкода");
  const Symbol symbol(ZBarcode_Create());
  if (!symbol) return QStringLiteral("Недостаточно памяти для штрихкода");
  symbol->symbology = encoderCode(request.symbology);
  setOptions(*symbol, request);
  const QByteArray data = encoderData(request.symbology, request.data);
  const int status = ZBarcode_Encode(
      symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
  // Warnings below ZINT_ERROR still give a picture; errtxt carries the encoder's reason.
  if (status >= ZINT_ERROR)
    return QStringLiteral("Данные не кодируются штрихкодом: %1")
        .arg(QString::fromLatin1(symbol->errtxt));
  return picture(*symbol, request);
}

}  // namespace barcode
