#include "DriverGraphics.h"

#include "BarcodePicture.h"
#include "EightBitCodePage.h"
#include "MonochromeRows.h"
#include "PictureFile.h"
#include "PropertyLoan.h"
#include "ResultCodes.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace driver_graphics {
namespace {

using barcode::Symbology;
using Id = PropertyId;

constexpr int MemoryDots = 320;
constexpr int MemoryRowBytes = MemoryDots / 8;
constexpr int MemoryRows = 1200;
constexpr int BlockSize = 64;
constexpr int MaxModuleDots = 8;
// The error correction of a two-dimensional symbol printed as a graphic: a middle level
// of those the register's symbologies take.
constexpr int SymbolErrorLevel = 2;

// How the driver's barcode types are drawn, by BarcodeType.
enum class Drawing { LineOnly, GraphicOnly, Both };
// The register's own code of a two-dimensional symbology, for its Print2DBarcode.
constexpr int NotTwoDimensional = -1;
struct DriverBarcode {
  Symbology symbology;
  Drawing drawing;
  bool (*accepts)(const QByteArray& data);
  int registerSymbol = NotTwoDimensional;
};

bool anyData(const QByteArray& data) { return !data.isEmpty(); }
// Code 128 set A: capitals, digits, punctuation and control characters.
bool code128A(const QByteArray& data) {
  return anyData(data) && std::ranges::all_of(data, [](char c) { return quint8(c) < 96; });
}
// Code 128 set C: pairs of digits.
bool code128C(const QByteArray& data) {
  return anyData(data) && data.size() % 2 == 0 &&
         std::ranges::all_of(data, [](char c) { return c >= '0' && c <= '9'; });
}

// The encoder chooses the code sets of Code 128 itself; sets A and C are checked for the
// characters they can carry.
const std::array<DriverBarcode, 13> driverBarcodes{{
    {Symbology::Code128, Drawing::LineOnly, code128A},
    {Symbology::Code128B, Drawing::LineOnly, anyData},
    {Symbology::Code128, Drawing::LineOnly, code128C},
    {Symbology::QrCode, Drawing::GraphicOnly, anyData, 3},
    {Symbology::Code128, Drawing::Both, anyData},
    {Symbology::Code39, Drawing::Both, anyData},
    {Symbology::Code93, Drawing::Both, anyData},
    {Symbology::Itf14, Drawing::Both, anyData},
    {Symbology::UpcA, Drawing::Both, anyData},
    {Symbology::UpcE, Drawing::Both, anyData},
    {Symbology::Pdf417, Drawing::GraphicOnly, anyData, 0},
    {Symbology::Aztec, Drawing::GraphicOnly, anyData, 2},
    {Symbology::Interleaved2of5, Drawing::Both, anyData},
}};

QByteArray printerText(const QString& text) { return EightBitCodePage::windows1251().encode(text); }

// The driver's barcode type the caller chose, or the code that refuses it for `wanted`.
std::variant<const DriverBarcode*, std::int32_t> chosenBarcode(const PropertyBag& in,
                                                               Drawing wanted) {
  const int type = in.BarcodeType();
  if (type < 0 || type >= int(driverBarcodes.size())) return result::InvalidParameters;
  const DriverBarcode& kind = driverBarcodes[std::size_t(type)];
  if (kind.drawing != Drawing::Both && kind.drawing != wanted) return result::NotSupported;
  return &kind;
}

// The barcode of the caller's BarCode and BarWidth in `kind`, or the code that refuses
// it. A linear barcode is drawn one dot high, as it is printed: one row repeated.
std::variant<QImage, std::int32_t> drawnBarcode(const PropertyBag& in, const DriverBarcode& kind) {
  if (in.BarWidth() < 1 || in.BarWidth() > MaxModuleDots) return result::InvalidParameters;
  const QByteArray data = printerText(in.BarCode());
  if (!kind.accepts(data)) return result::BarcodeNotEncodable;
  const barcode::Picture drawn = barcode::draw(
      {.symbology = kind.symbology, .data = data, .moduleDots = in.BarWidth(), .heightDots = 1});
  if (const QImage* picture = std::get_if<QImage>(&drawn)) return *picture;
  return result::BarcodeNotEncodable;
}

// The picture placed in a white strip `width` dots wide: 0 centred, 1 left, 2 right.
std::optional<QImage> placed(const QImage& picture, int width, int alignment) {
  if (picture.width() > width || alignment < 0 || alignment > 2) return std::nullopt;
  const int spare = width - picture.width();
  const int left = alignment == 0 ? spare / 2 : alignment == 1 ? 0 : spare;
  QImage strip(width, picture.height(), QImage::Format_RGB32);
  strip.fill(Qt::white);
  QPainter painter(&strip);
  painter.drawImage(left, 0, picture);
  return strip;
}

// Loads the picture's rows into the 320-dot memory from row `first`, one call a row.
std::int32_t loadRows(PropertyBag& properties, const DeviceCall& device, const QImage& picture,
                      int first) {
  for (int y = 0; y < picture.height(); ++y) {
    properties.setLineNumber(first + y);
    properties.setLineData(printer_rows::rowOf(picture, y, MemoryRowBytes));
    if (const std::int32_t code = device("LoadLineDataEx")) return code;
  }
  return result::Ok;
}

std::int32_t printText(PropertyBag& properties, const DeviceCall& device, bool wanted) {
  if (!wanted) return result::Ok;
  properties.setStringForPrinting(properties.BarCode());
  return device("PrintString");
}

// PrintBarcodeText: 0 none, 1 below, 2 above, 3 above and below.
bool textAbove(int position) { return position == 2 || position == 3; }
bool textBelow(int position) { return position == 1 || position == 3; }

// The first row of a linear barcode placed across the paper by BarcodeAlignment (its
// width from GetFontMetrics), in the bit order LineSwapBytes declares; or the code that
// refuses it.
std::variant<QByteArray, std::int32_t> paperRow(PropertyBag& properties, const DeviceCall& device,
                                                const QImage& barcode) {
  const PropertyLoan loan(properties, {Id::FontType});
  properties.setFontType(1);
  if (const std::int32_t code = device("GetFontMetrics")) return code;
  const auto strip =
      placed(barcode, properties.PrintWidth() / 8 * 8, properties.BarcodeAlignment());
  if (!strip) return result::ImageTooLarge;
  const QByteArray row = printer_rows::rowOf(*strip, 0, strip->width() / 8);
  return properties.LineSwapBytes() ? printer_rows::swapBitOrder(row) : row;
}

// A linear barcode LineNumber dots high, its text above or below as PrintBarcodeText says:
// one printer line repeated.
std::int32_t printLinear(PropertyBag& properties, const DeviceCall& device,
                         const DriverBarcode& kind) {
  const int height = properties.LineNumber();
  const auto drawn = drawnBarcode(properties, kind);
  if (const auto* refused = std::get_if<std::int32_t>(&drawn)) return *refused;
  const auto row = paperRow(properties, device, std::get<QImage>(drawn));
  if (const auto* refused = std::get_if<std::int32_t>(&row)) return *refused;
  const int text = properties.PrintBarcodeText();
  const PropertyLoan loan(properties, {Id::LineData, Id::LineNumber, Id::StringForPrinting});
  if (const std::int32_t code = printText(properties, device, textAbove(text))) return code;
  properties.setLineData(std::get<QByteArray>(row));
  properties.setLineNumber(height);
  if (const std::int32_t code = device("PrintLine")) return code;
  return printText(properties, device, textBelow(text));
}

// A two-dimensional symbol drawn and placed by the register's own command, BarWidth dots a
// module, its text above or below as PrintBarcodeText says. The data goes into the block
// memory from block 0.
std::int32_t printTwoDimensional(PropertyBag& properties, const DeviceCall& device,
                                 const DriverBarcode& kind) {
  // The encoder refuses what the symbology cannot carry before anything is sent.
  const auto drawn = drawnBarcode(properties, kind);
  if (const auto* refused = std::get_if<std::int32_t>(&drawn)) return *refused;
  const int text = properties.PrintBarcodeText();
  const PropertyLoan loan(
      properties,
      {Id::BarcodeType, Id::BarcodeStartBlockNumber, Id::BarcodeParameter1, Id::BarcodeParameter2,
       Id::BarcodeParameter3, Id::BarcodeParameter4, Id::BarcodeParameter5, Id::StringForPrinting});
  if (const std::int32_t code = printText(properties, device, textAbove(text))) return code;
  properties.setBarcodeType(kind.registerSymbol);
  properties.setBarcodeStartBlockNumber(0);
  // Size, rows and module rows of the symbol the register's encoder chooses.
  properties.setBarcodeParameter1(0);
  properties.setBarcodeParameter2(0);
  properties.setBarcodeParameter3(properties.BarWidth());
  properties.setBarcodeParameter4(0);
  properties.setBarcodeParameter5(SymbolErrorLevel);
  if (const std::int32_t code =
          loadAndPrint2DBarcode(properties, device, TwoDimensionalSource::BarCode))
    return code;
  return printText(properties, device, textBelow(text));
}

}  // namespace

std::int32_t loadImage(PropertyBag& properties, const DeviceCall& device, QString& reason) {
  const int first = properties.LineNumber();
  if (first < 1 || first > MemoryRows) return result::InvalidParameters;
  const QString path = properties.FileName();
  // A mistyped path is not a bad picture: the user is told which it is.
  if (!QFileInfo(path).isFile()) {
    reason = path;
    return result::FileNotFound;
  }
  const picture_file::Result read = picture_file::read(path);
  const QImage* picture = std::get_if<QImage>(&read);
  if (!picture) return result::ImageUnreadable;
  if (picture->height() > MemoryRows - first + 1) return result::ImageTooLarge;
  const QImage mono = picture->convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  const int left = properties.CenterImage() ? std::max(0, (MemoryDots - mono.width()) / 2) : 0;
  QImage strip(MemoryDots, mono.height(), QImage::Format_RGB32);
  strip.fill(Qt::white);
  QPainter(&strip).drawImage(left, 0, mono);
  {
    const PropertyLoan loan(properties, {Id::LineNumber, Id::LineData});
    if (const std::int32_t code = loadRows(properties, device, strip, first)) return code;
  }
  properties.setFirstLineNumber(first);
  properties.setLastLineNumber(first + strip.height() - 1);
  return result::Ok;
}

// The graphics memory is narrower than the paper and prints from its left edge, so a
// barcode placed across the paper goes there by commands that reach the whole line.
std::int32_t printBarcodeGraph(PropertyBag& properties, const DeviceCall& device) {
  const auto chosen = chosenBarcode(properties, Drawing::GraphicOnly);
  if (const auto* refused = std::get_if<std::int32_t>(&chosen)) return *refused;
  const DriverBarcode& kind = *std::get<const DriverBarcode*>(chosen);
  if (kind.registerSymbol == NotTwoDimensional) return printLinear(properties, device, kind);
  return printTwoDimensional(properties, device, kind);
}

std::int32_t printBarcodeLine(PropertyBag& properties, const DeviceCall& device) {
  const auto chosen = chosenBarcode(properties, Drawing::LineOnly);
  if (const auto* refused = std::get_if<std::int32_t>(&chosen)) return *refused;
  return printLinear(properties, device, *std::get<const DriverBarcode*>(chosen));
}

std::int32_t loadAndPrint2DBarcode(PropertyBag& properties, const DeviceCall& device,
                                   TwoDimensionalSource source) {
  const QByteArray data = source == TwoDimensionalSource::BarCode
                              ? printerText(properties.BarCode())
                              : properties.BlockData();
  if (data.isEmpty()) return result::InvalidParameters;
  const int start = properties.BarcodeStartBlockNumber();
  // The register refuses blocks it does not have; numbers must stay numbers meanwhile.
  if (start < 0 || qint64(start) + data.size() / BlockSize > std::numeric_limits<int>::max())
    return result::InvalidParameters;
  const PropertyLoan loan(properties,
                          {Id::BlockType, Id::BlockNumber, Id::BlockData, Id::BarcodeDataLength});
  for (qsizetype at = 0; at < data.size(); at += BlockSize) {
    properties.setBlockType(0);
    properties.setBlockNumber(start + int(at / BlockSize));
    properties.setBlockData(data.mid(at, BlockSize));
    if (const std::int32_t code = device("LoadBlockData")) return code;
  }
  properties.setBarcodeDataLength(int(data.size()));
  return device("Print2DBarcode");
}

}  // namespace driver_graphics
