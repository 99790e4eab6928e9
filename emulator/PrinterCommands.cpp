/*
 * Handles the printer's print and paper commands: each takes its input from the call's properties
 * and hands the work to the device's printer, returning the printer's result code. The text
 * commands share one path. The font gives the characters per line, the sent string is cut or
 * carried into lines, and the lines go to the stations the print flags choose, at once or held for
 * the end of the document. The other commands call one printer method each.
 */
#include "CommandHandlers.h"

#include "Device.h"
#include "DeviceCodePage.h"
#include "PrintLayout.h"
#include "PrintRequest.h"
#include "PrinterFonts.h"
#include "ResultCodes.h"
#include "Speaker.h"
#include "UserFont.h"

namespace printer_commands {
namespace {

constexpr int OrdinaryFont = 1;
constexpr int MaxFeedLines = 255;

// Whole characters only, since the division drops the remainder: a width of 100 dots in 12-dot
// characters gives 8, and 4 dots stay unused.
int charsPerLine(const Device& device, const PrinterFont& font) {
  return device.profile->printWidth / font.charWidth;
}

// The string as printed lines, its byte references resolved: cut to one line, or carried over to
// more when the caller asks for line carrying.
QStringList linesOf(const QString& sent, int width, bool carry) {
  // Byte references are resolved before layout, so the width counts the resolved characters; the
  // printable conversion runs afterwards, line by line.
  const QString text = codepage::withBytesReferenced(sent);
  QStringList lines =
      carry ? layout::wrapped(text, width) : QStringList{layout::singleLine(text, width)};
  for (QString& line : lines) line = codepage::printable(line);
  return lines;
}

// Flags the model cannot honour at all are refused here, before anything reaches the printer.
std::int32_t printOnChosenStations(Device& device, const PropertyBag& in,
                                   const QStringList& lines) {
  const auto flags = printFlagsOf(device, in);
  if (!flags) return result::InvalidParameters;
  return device.printer.printAsFlagged(*flags, lines);
}

// fontOf checks the number against what this device carries, so a font the model lacks is refused
// before any text is laid out.
std::int32_t printInFont(Device& device, Call& call, int fontNumber, bool carry) {
  const auto font = fontOf(device, fontNumber);
  if (!font) return result::InvalidParameters;
  const PropertyBag& in = call.properties;
  return printOnChosenStations(device, in,
                               linesOf(in.StringForPrinting(), charsPerLine(device, *font), carry));
}

}  // namespace

std::int32_t printString(Device& device, Call& call) {
  return printInFont(device, call, OrdinaryFont, call.properties.CarryStrings());
}

std::int32_t printStringWithFont(Device& device, Call& call) {
  return printInFont(device, call, call.properties.FontType(), call.properties.CarryStrings());
}

std::int32_t printStringWithWrap(Device& device, Call& call) {
  // Carries lines whatever CarryStrings says.
  return printInFont(device, call, OrdinaryFont, true);
}

std::int32_t printWideString(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  // A wide character takes the room of two ordinary ones, so 48 ordinary characters per line leave
  // 24 wide ones; widening comes after the cut.
  const int width = charsPerLine(device, *findFont(OrdinaryFont)) / 2;
  QStringList lines = linesOf(in.StringForPrinting(), width, in.CarryStrings());
  for (QString& line : lines) line = layout::wide(line);
  return printOnChosenStations(device, in, lines);
}

std::int32_t feedDocument(Device& device, Call& call) {
  const int count = call.properties.StringQuantity();
  // Any count from 1 to 255 is printed as that many empty lines, so a feed follows the station and
  // delay flags like any text.
  if (count < 1 || count > MaxFeedLines) return result::InvalidParameters;
  return printOnChosenStations(device, call.properties, QStringList(count, QString()));
}

std::int32_t cutCheck(Device& device, Call& call) {
  return device.printer.cut(call.properties.CutType());
}

std::int32_t outputReceipt(Device& device, Call& call) {
  return device.printer.outputReceipt(call.properties.ReceiptOutputType());
}

std::int32_t openScreen(Device& device, Call&) { return device.printer.setScreenOpen(true); }

std::int32_t closeScreen(Device& device, Call&) { return device.printer.setScreenOpen(false); }

// Nothing waits here; the answer is what still keeps the printer from finishing, 0 when nothing
// does.
std::int32_t waitForPrinting(Device& device, Call&) { return device.printer.pendingError(); }

std::int32_t continuePrint(Device& device, Call&) { return device.printer.continuePrinting(); }

std::int32_t beep(Device& device, Call&) {
  speaker::beep(device);
  return result::Ok;
}

}  // namespace printer_commands
