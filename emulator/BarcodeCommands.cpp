/*
 * Turns the register's barcode commands into symbol pictures and prints them on the receipt
 * station. The one-dimensional commands build a drawing request directly from the caller's data
 * and map the printer's symbology numbers through a lookup table. The two-dimensional command
 * first gathers its data from block memory filled by loadBlockData, then maps its own numbering.
 * Every command ends in printSymbol, which draws the symbol, refuses it with a reason when it
 * cannot be drawn or is wider than the paper, and prints the optional human-readable line above,
 * below or on both sides of it.
 */
#include "GraphicsCommands.h"

#include "BarcodePicture.h"
#include "Device.h"
#include "DeviceCodePage.h"
#include "PicturePrinting.h"
#include "ResultCodes.h"

#include <algorithm>
#include <array>

namespace barcode_commands {
namespace {

using barcode::Symbology;
using picture_printing::Alignment;
using result::InvalidParameters;

// The station every symbol goes to unless a caller passes other flags.
constexpr PrintFlags ReceiptOnly{.stations = {.receipt = true}};
// Upper limits for the module width and the bar height, both in dots; moduleDots uses the module
// limit too.
constexpr int MaxModuleDots = 8;
constexpr int MaxBarcodeHeight = 1199;

// The printer's own barcode command numbers its symbologies this way.
struct PrinterSymbology {
  int code;
  Symbology symbology;
};

// Codes 9, 18 and 19 have no row, so symbologyOf answers none for them and the command is refused.
constexpr std::array printerSymbologies{
    PrinterSymbology{0, Symbology::UpcA},
    PrinterSymbology{1, Symbology::UpcE},
    PrinterSymbology{2, Symbology::Ean13},
    PrinterSymbology{3, Symbology::Ean8},
    PrinterSymbology{4, Symbology::Code39},
    PrinterSymbology{5, Symbology::Interleaved2of5},
    PrinterSymbology{6, Symbology::Codabar},
    PrinterSymbology{7, Symbology::Code93},
    PrinterSymbology{8, Symbology::Code128},
    PrinterSymbology{10, Symbology::Pdf417},
    PrinterSymbology{11, Symbology::DataBarOmnidirectional},
    PrinterSymbology{12, Symbology::DataBarTruncated},
    PrinterSymbology{13, Symbology::DataBarLimited},
    PrinterSymbology{14, Symbology::DataBarExpanded},
    PrinterSymbology{15, Symbology::DataBarStacked},
    PrinterSymbology{16, Symbology::DataBarStackedOmnidirectional},
    PrinterSymbology{17, Symbology::DataBarExpandedStacked},
    PrinterSymbology{20, Symbology::Code32},
};

// The two-dimensional symbologies of the block memory's print command.
constexpr std::array twoDimensionalSymbologies{
    PrinterSymbology{0, Symbology::Pdf417},   PrinterSymbology{1, Symbology::DataMatrix},
    PrinterSymbology{2, Symbology::Aztec},    PrinterSymbology{3, Symbology::QrCode},
    PrinterSymbology{131, Symbology::QrCode},  // the QR code of the alcohol accounting system
};

// Linear search by code; the first row holding the code wins.
template <std::size_t N>
std::optional<Symbology> symbologyOf(const std::array<PrinterSymbology, N>& table, int code) {
  const auto found = std::ranges::find(table, code, &PrinterSymbology::code);
  if (found == table.end()) return std::nullopt;
  return found->symbology;
}

// The human-readable line of the data: 0 none, 1 above, 2 below, 3 both.
enum HriPosition { NoText = 0, Above = 1, Below = 2, Both = 3 };

std::int32_t printSymbol(Device& device, const barcode::Request& request, Alignment alignment,
                         int hriPosition = NoText, const PrintFlags& flags = ReceiptOnly) {
  // draw answers either the picture or a text saying why it could not be made; the text branch is
  // read when no QImage is held.
  const barcode::Picture drawn = barcode::draw(request);
  const QImage* picture = std::get_if<QImage>(&drawn);
  // A refusal says why: the symbol cannot be made of the data, or it is wider than the
  // paper (a smaller module or another symbology may fit).
  if (!picture) {
    device.refusalReason = std::get<QString>(drawn);
    return InvalidParameters;
  }
  if (!picture_printing::fitsPaper(device, *picture)) {
    device.refusalReason = QStringLiteral("штрихкод шире бумаги: %1 точек при ширине печати %2")
                               .arg(picture->width())
                               .arg(device.profile->printWidth);
    return InvalidParameters;
  }
  // The data bytes are read as Latin-1 and passed through printable, which blanks control
  // characters before the line is printed.
  const QStringList text{codepage::printable(QString::fromLatin1(request.data))};
  // Order matters: text above, then the picture, then text below. Any non-zero code stops the
  // sequence, so nothing more is printed after a failure. Example: hriPosition 3 prints the text
  // twice, around the symbol.
  if (hriPosition == Above || hriPosition == Both)
    if (const std::int32_t code = device.printer.printAsFlagged(flags, text)) return code;
  if (const std::int32_t code = picture_printing::print(device, flags, *picture, alignment))
    return code;
  if (hriPosition == Below || hriPosition == Both)
    return device.printer.printAsFlagged(flags, text);
  return result::Ok;
}

// A module size of 0 leaves the choice to the printer.
std::optional<int> moduleDots(int parameter, int standard) {
  // Example: parameter 0 with standard 3 gives 3, parameter 5 gives 5, and 9 or -1 gives none,
  // which callers turn into InvalidParameters.
  if (parameter == 0) return standard;
  if (parameter < 1 || parameter > MaxModuleDots) return std::nullopt;
  return parameter;
}

std::optional<barcode::Request> twoDimensionalRequest(const PropertyBag& in, QByteArray data) {
  const auto symbology = symbologyOf(twoDimensionalSymbologies, in.BarcodeType());
  // The module size comes from parameter 3, with 3 dots used when it is 0.
  const auto module = moduleDots(in.BarcodeParameter3(), 3);
  if (!symbology || !module) return std::nullopt;
  barcode::Request request{.symbology = *symbology, .data = std::move(data), .moduleDots = *module};
  // The meaning of the numbered parameters depends on the symbology. PDF417 reads 1, 2, 4 and 5 as
  // columns, rows, row modules and error level. QR reads 1 as version and 5 as error level.
  // DataMatrix and Aztec use only the module size.
  if (*symbology == Symbology::Pdf417) {
    request.columns = in.BarcodeParameter1();
    request.rows = in.BarcodeParameter2();
    request.rowModules = in.BarcodeParameter4();
    request.errorLevel = in.BarcodeParameter5();
  } else if (*symbology == Symbology::QrCode) {
    request.version = in.BarcodeParameter1();
    request.errorLevel = in.BarcodeParameter5();
  }
  return request;
}

std::optional<Alignment> alignmentOf(int position) {
  // Only 0, 1 and 2 pass. The number is cast straight to Alignment, so that enum's first three
  // values must keep this order.
  if (position < 0 || position > 2) return std::nullopt;
  return Alignment(position);
}

}  // namespace

// An EAN-13 of the data with its digits under it.
std::int32_t printBarCode(Device& device, Call& call) {
  // The module and height are fixed here; the caller's width and height properties are not read.
  constexpr int Module = 2;
  constexpr int Height = 80;
  return printSymbol(device,
                     {.symbology = Symbology::Ean13,
                      .data = codepage::encode(call.properties.BarCode()),
                      .moduleDots = Module,
                      .heightDots = Height},
                     Alignment::Centre, Below);
}

std::int32_t printBarcodeUsingPrinter(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  const auto symbology = symbologyOf(printerSymbologies, in.BarcodeType());
  const int hri = in.HRIPosition();
  // These checks run before drawing, so a bad width, height or text position is refused without a
  // reason text.
  if (!symbology || in.BarWidth() < 1 || in.BarWidth() > MaxModuleDots || in.LineNumber() < 1 ||
      in.LineNumber() > MaxBarcodeHeight || hri < NoText || hri > Both)
    return InvalidParameters;
  return printSymbol(device,
                     {.symbology = *symbology,
                      .data = codepage::encode(in.BarCode()),
                      .moduleDots = in.BarWidth(),
                      .heightDots = in.LineNumber()},
                     Alignment::Centre, hri);
}

std::int32_t loadBlockData(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  // Only block type 0 is accepted. load itself refuses a number outside 0..255, empty data and
  // data over 64 bytes.
  if (in.BlockType() != 0) return InvalidParameters;
  return device.barcodeBlocks.load(in.BlockNumber(), in.BlockData()) ? result::Ok
                                                                     : InvalidParameters;
}

std::int32_t print2DBarcode(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  // Example: start block 2 with length 100 reads blocks 2 and 3 and keeps the first 100 of their
  // 128 bytes. It fails if either block was never loaded.
  const auto data = device.barcodeBlocks.data(in.BarcodeStartBlockNumber(), in.BarcodeDataLength());
  const auto alignment = alignmentOf(in.BarcodeAlignment());
  if (!data || !alignment) return InvalidParameters;
  const auto request = twoDimensionalRequest(in, *data);
  if (!request) return InvalidParameters;
  // The symbol waits for the end of the document when the caller delays it and the model can.
  const auto flags =
      device.printer.accepted({.stations = ReceiptOnly.stations, .delayed = in.DelayedPrint()});
  // A two-dimensional symbol is printed with no text line.
  return printSymbol(device, *request, *alignment, NoText, *flags);
}

}  // namespace barcode_commands
