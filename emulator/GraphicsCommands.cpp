/*
 * Graphics command handlers load rows of dots into one of the two graphics memories, print a range
 * of them (possibly enlarged), or print one repeated line. Loads go through loadRows, which cuts
 * the data with splitRows and stores it with GraphicsMemory::load. Prints go through printRows,
 * which checks flags and scale, takes the rows, enlarges them and passes a picture to
 * picture_printing::print. Each failed check answers InvalidParameters.
 */
#include "GraphicsCommands.h"

#include "Device.h"
#include "ModelParams.h"
#include "MonochromeRows.h"
#include "PicturePrinting.h"
#include "PrintRequest.h"
#include "ResultCodes.h"

#include <algorithm>

namespace graphics_commands {
namespace {

using result::InvalidParameters;

// Upper bound for both the horizontal and vertical scale in printRows.
constexpr int MaxScale = 255;
constexpr int MaxLineRepeats = 65535;
// What a load command carries besides its rows.
constexpr int Load512Overhead = 12;
// Added to the data size in loadLineDataEx before comparing it with the greatest command length.
constexpr int ExtendedLoadOverhead = 10;
constexpr int GreatestCommandParam = 53;

// Model parameter 53, the greatest command length in bytes; its table entry is a fixed 256 for
// every profile.
int greatestCommand(const Device& device) {
  return valueToInt(findModelParam(GreatestCommandParam)->value(*device.profile));
}

// Refused, with nothing stored, when the data does not divide into rows of rowLength or the memory
// refuses the rows.
std::int32_t loadRows(GraphicsMemory& memory, int first, const QByteArray& data, int rowLength) {
  const auto rows = splitRows(data, rowLength);
  return rows && memory.load(first, *rows) ? result::Ok : InvalidParameters;
}

// 0 picks the 320-dot memory and 1 the 512-dot one; any other value gives null, which each caller
// refuses.
GraphicsMemory* chosenMemory(Device& device, int bufferType) {
  if (bufferType == 0) return &device.graphics.dots320;
  if (bufferType == 1) return &device.graphics.dots512;
  return nullptr;
}

std::int32_t printRows(Device& device, std::optional<PrintFlags> flags,
                       const GraphicsMemory& memory, const PropertyBag& in, int horizontal = 1,
                       int vertical = 1) {
  // No flags means printFlagsOf refused the call's print properties.
  if (!flags) return InvalidParameters;
  if (horizontal < 1 || horizontal > MaxScale || vertical < 1 || vertical > MaxScale)
    return InvalidParameters;
  // The row range is checked by the memory itself: it must be non-empty and inside the memory.
  const auto rows = memory.rows(in.FirstLineNumber(), in.LastLineNumber());
  if (!rows) return InvalidParameters;
  // Only the dots that reach the paper are enlarged.
  const int paper = device.profile->printWidth;
  // Example: the 320-dot memory has 40-byte rows, so horizontal 2 gives 640 dots; on a 384-dot
  // paper the width becomes 384.
  const int width = std::min(memory.rowBytes() * 8 * horizontal, paper);
  const QImage scaled =
      printer_rows::pictureOf(enlarged(*rows, horizontal, vertical, width), width);
  return picture_printing::print(device, *flags, scaled);
}

}  // namespace

std::int32_t loadLineData(Device& device, Call& call) {
  const QByteArray row = call.properties.LineData();
  const int line = call.properties.LineNumber();
  // Only the upper bound is checked here; a LineNumber below 1 is refused by GraphicsMemory::load.
  // The row's length is the data's own length, so data longer than 40 bytes is refused as one
  // too-long row.
  if (line > GraphicsMemories::StandardRows) return InvalidParameters;
  return loadRows(device.graphics.dots320, line, row, int(row.size()));
}

// A model that loads graphics in blocks takes whole rows, as many as one command carries.
std::int32_t loadLineDataEx(Device& device, Call& call) {
  GraphicsMemory& memory = device.graphics.dots320;
  const QByteArray data = call.properties.LineData();
  const int first = call.properties.LineNumber();
  // Without block graphics, or with no more than one row of data, the data is a single row.
  // Otherwise it is cut into 40-byte rows and, with the overhead, must fit the greatest command:
  // 200 bytes (210 with overhead) loads five rows, while 280 bytes is refused.
  if (!device.profile->blockGraphics || data.size() <= memory.rowBytes())
    return loadRows(memory, first, data, int(data.size()));
  if (data.size() + ExtendedLoadOverhead > greatestCommand(device)) return InvalidParameters;
  return loadRows(memory, first, data, memory.rowBytes());
}

// Always cuts into full 40-byte rows and checks neither the command length nor the 200-row limit.
std::int32_t wideLoadLineData(Device& device, Call& call) {
  GraphicsMemory& memory = device.graphics.dots320;
  return loadRows(memory, call.properties.LineNumber(), call.properties.LineData(),
                  memory.rowBytes());
}

std::int32_t loadGraphics512(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  GraphicsMemory* memory = chosenMemory(device, in.GraphBufferType());
  const QByteArray data = in.LineData();
  const int rowLength = in.LineLength();
  // Here LineNumber is the count of rows and FirstLineNumber is where they start. Example: rows of
  // 64 bytes, 3 of them, need exactly 192 bytes; 192 + 12 = 204 fits in 256, while 4 rows (268) do
  // not.
  if (!memory || rowLength < 1 || in.LineNumber() < 1 ||
      data.size() != qsizetype(rowLength) * in.LineNumber() ||
      data.size() + Load512Overhead > greatestCommand(device))
    return InvalidParameters;
  return loadRows(*memory, in.FirstLineNumber(), data, rowLength);
}

std::int32_t draw(Device& device, Call& call) {
  // Draw reaches only the first 200 rows and always prints on the receipt station at scale 1.
  if (call.properties.LastLineNumber() > GraphicsMemories::StandardRows) return InvalidParameters;
  return printRows(device, PrintFlags{.stations = {.receipt = true}}, device.graphics.dots320,
                   call.properties);
}

std::int32_t drawEx(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  // Unlike Draw, the flags come from the call and the whole 1200-row memory can be reached.
  return printRows(device, printFlagsOf(device, in), device.graphics.dots320, in);
}

std::int32_t drawScale(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  return printRows(device, printFlagsOf(device, in), device.graphics.dots320, in, in.HorizScale(),
                   in.VertScale());
}

std::int32_t printGraphics512(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  const GraphicsMemory* memory = chosenMemory(device, in.GraphBufferType());
  if (!memory) return InvalidParameters;
  return printRows(device, printFlagsOf(device, in), *memory, in, in.HorizScale(), in.VertScale());
}

// One row of dots printed LineNumber times; a caller whose bytes put the leftmost dot in
// the most significant bit says so with LineSwapBytes.
std::int32_t printLine(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  const auto flags = printFlagsOf(device, in);
  QByteArray row = in.LineData();
  const int repeats = in.LineNumber();
  // The row may be at most as wide as the paper: a 384-dot paper takes up to 48 bytes. The repeat
  // count runs from 1 to 65535.
  if (!flags || row.isEmpty() || row.size() * 8 > device.profile->printWidth || repeats < 1 ||
      repeats > MaxLineRepeats)
    return InvalidParameters;
  // Brings the row into the least-significant-bit-leftmost order that pictureOf reads.
  if (in.LineSwapBytes()) row = printer_rows::swapBitOrder(row);
  return picture_printing::print(
      device, *flags,
      printer_rows::pictureOf(QList<QByteArray>(repeats, row), int(row.size()) * 8));
}

}  // namespace graphics_commands
