#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <variant>

// Barcodes drawn as printer dots, for the control's graphic barcodes and the register's
// own barcode commands alike. The symbologies are the encoder library's; each caller
// keeps its own table of the codes its users choose from.
namespace barcode {

enum class Symbology {
  Code128,
  Code128B,
  Code39,
  Code93,
  Codabar,
  Itf14,
  Interleaved2of5,
  UpcA,
  UpcE,
  Ean13,
  Ean8,
  Code32,
  DataBarOmnidirectional,
  DataBarTruncated,
  DataBarLimited,
  DataBarExpanded,
  DataBarStacked,
  DataBarStackedOmnidirectional,
  DataBarExpandedStacked,
  QrCode,
  Pdf417,
  DataMatrix,
  Aztec,
};

// What a printer can draw: a module of up to 32 dots, a symbol up to 4096 dots high.
constexpr int MaxModuleDots = 32;
constexpr int MaxHeightDots = 4096;

struct Request {
  Symbology symbology = Symbology::Code128;
  QByteArray data;
  int moduleDots = 2;  // dots per narrow bar or per square module, 1 and up
  int heightDots = 0;  // height of a linear symbol; 2D symbols keep their square modules
  // Symbology options: PDF417 columns, rows and error level; QR version, mask and
  // error level; 0 lets the encoder choose.
  int columns = 0;
  int rows = 0;
  int errorLevel = -1;
  int version = 0;
  int rowModules = 0;  // PDF417: modules a row is high; 0 for the encoder's own
};

// A one-bit picture (black is 1) or the encoder's reason for refusing the data.
using Picture = std::variant<QImage, QString>;

Picture draw(const Request& request);

}  // namespace barcode
