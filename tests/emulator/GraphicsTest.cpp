/*
 * Drives the emulated register's graphics commands through the RegisterTest fixture and checks,
 * pixel by pixel, the PNG pictures they leave beside the paper tape. Helpers load diagonal stripe
 * rows whose black dots follow a simple formula. They draw those rows at chosen scales, and
 * expectStripes compares every pixel against that formula. Further tests cover graphics memories
 * kept apart, a repeated single line with optional bit reversal, and a table of refused inputs
 * that must leave the tape empty. The last tests print one- and two-dimensional barcodes that a
 * reader must decode back to their data, including where an aligned 2D symbol sits on the 576-dot
 * paper.
 */
#include "MonochromeRows.h"
#include "RegisterFixture.h"
#include "ResultCodes.h"
#include "TapePictures.h"

namespace {

using P = PropertyId;
using Station = PaperTape::Station;

// Width of every printed picture in dots. Scaled rows are cut at this edge: 320 dots at scale 2
// keep only 288 source dots.
constexpr int PaperDots = 576;

// Puts the ribbon choice (receipt on, journal off) ahead of the caller's inputs, then hands the
// list to asAdmin. The picture therefore goes to the receipt tape, which lastPicture reads by
// default.
wire::Properties withRibbons(wire::Properties inputs) {
  inputs.insert(inputs.begin(), {{P::UseReceiptRibbon, true}, {P::UseJournalRibbon, false}});
  return asAdmin(std::move(inputs));
}

// A diagonal stripe pattern: row r has dots r to r + 7 black.
QByteArray stripeRow(int row, int bytes) {
  // Bit x % 8 of byte x / 8 is dot x, with the low bit leftmost. For row 3, dots 3–10 give byte 0
  // = 0xF8 and byte 1 = 0x07.
  QByteArray data(bytes, '\0');
  // The x < bytes * 8 bound drops stripe dots that would fall past the end of a short row.
  for (int x = row; x < row + 8 && x < bytes * 8; ++x)
    data[x / 8] = char(data[x / 8] | (1 << (x % 8)));
  return data;
}

class GraphicsTest : public RegisterTest {
 public:
  // Finds the newest picture named on that station's tape, with files looked up in the fixture's
  // folder.
  QImage lastPicture(Station station = Station::Receipt) {
    return tape_pictures::lastPicture(folder.path(), tape(station));
  }
  // Loads rows numbered from 1, with row r holding stripeRow(r). Picture line y of an unscaled
  // draw therefore shows stripe y + 1.
  void loadStripes(const char* method, int rows, int bytes) {
    for (int r = 1; r <= rows; ++r)
      ASSERT_EQ(
          result(method, withRibbons({{P::LineNumber, r}, {P::LineData, stripeRow(r, bytes)}})), 0);
  }
  // The picture shows the rows, dot for dot, and white beyond them.
  void expectStripes(const QImage& picture, int rows, int widthDots, int scale = 1) {
    ASSERT_EQ(picture.width(), PaperDots);
    ASSERT_EQ(picture.height(), rows * scale);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < PaperDots; ++x) {
        // Pixel (x, y) comes from loaded row y / scale + 1 and dot x / scale. At scale 2, pixel
        // (5, 3) is dot 2 of row 2, which is black because 2 ≤ 2 < 10.
        const int row = y / scale + 1, dot = x / scale;
        // Pixels at or past widthDots * scale must stay white. This is how a row clipped at the
        // paper edge is checked.
        const bool expected = x < widthDots * scale && dot >= row && dot < row + 8;
        ASSERT_EQ(tape_pictures::black(picture, x, y), expected) << x << "," << y;
      }
  }
};

// Draws rows 1–30 unscaled, then again at 2×2. The tape must name each picture in turn, numbered
// from 0001.
TEST_F(GraphicsTest, RowsLoadedAndDrawnLandOnTheTapeAsAPictureDotForDot) {
  loadStripes("LoadLineData", 30, 40);
  ASSERT_EQ(result("Draw", asAdmin({{P::FirstLineNumber, 1}, {P::LastLineNumber, 30}})), 0);
  expectStripes(lastPicture(), 30, 320);
  // The tape carries a text marker with the picture file and its size in pixels.
  EXPECT_TRUE(tape().endsWith(u"[рисунок receipt-tape-0001.png 576x30]\n"));

  ASSERT_EQ(result("DrawScale", withRibbons({{P::FirstLineNumber, 1},
                                             {P::LastLineNumber, 30},
                                             {P::HorizScale, 2},
                                             {P::VertScale, 2}})),
            0);
  // 40 bytes are 320 dots, which is 640 pixels at scale 2. Only 576 / 2 = 288 source dots reach
  // the paper.
  expectStripes(lastPicture(), 30, 288, 2);
  EXPECT_EQ(tape_pictures::pictureFiles(tape()),
            QStringList({"receipt-tape-0001.png", "receipt-tape-0002.png"}));
}

TEST_F(GraphicsTest, TheLargestScalesPrintWhatReachesThePaper) {
  loadStripes("LoadLineDataEx", 2, 40);
  ASSERT_EQ(result("DrawScale", withRibbons({{P::FirstLineNumber, 1},
                                             {P::LastLineNumber, 2},
                                             {P::HorizScale, 255},
                                             {P::VertScale, 255}})),
            0);
  const QImage picture = lastPicture();
  // Two rows at vertical scale 255 make 2 × 255 = 510 pixel lines.
  ASSERT_EQ(picture.size(), QSize(PaperDots, 510));
  // Pixels 0–254 are dot 0, outside row 1's stripe of dots 1–8, so they stay white and pixel 255
  // is the first black one.
  EXPECT_FALSE(tape_pictures::black(picture, 254, 0));
  EXPECT_TRUE(tape_pictures::black(picture, 255, 0)) << "dot 1 of row 1, 255 dots wide";
  EXPECT_TRUE(tape_pictures::black(picture, PaperDots - 1, 254));
}

TEST_F(GraphicsTest, EachMemoryKeepsItsOwnRows) {
  // These twelve rows go into the memory DrawEx reads before the 512-dot memory is loaded. The
  // later DrawEx shows that load left them alone.
  loadStripes("LoadLineDataEx", 12, 40);
  const QByteArray block = stripeRow(1, 64) + stripeRow(2, 64) + stripeRow(3, 64);
  // LineNumber 3 matches the three 64-byte rows in block, and LineLength gives their width. 64
  // bytes make the 512 dots checked below.
  ASSERT_EQ(result("LoadGraphics512", asAdmin({{P::FirstLineNumber, 1},
                                               {P::LineLength, 64},
                                               {P::LineNumber, 3},
                                               {P::GraphBufferType, 1},
                                               {P::LineData, block}})),
            0);
  ASSERT_EQ(result("PrintGraphics512", withRibbons({{P::FirstLineNumber, 1},
                                                    {P::LastLineNumber, 3},
                                                    {P::HorizScale, 1},
                                                    {P::VertScale, 1},
                                                    {P::GraphBufferType, 1}})),
            0);
  expectStripes(lastPicture(), 3, 512);
  ASSERT_EQ(result("DrawEx", withRibbons({{P::FirstLineNumber, 1}, {P::LastLineNumber, 12}})), 0);
  expectStripes(lastPicture(), 12, 320);

  QByteArray wide;
  for (int r = 1; r <= 5; ++r) wide += stripeRow(r, 40);
  ASSERT_EQ(result("WideLoadLineData", asAdmin({{P::LineNumber, 1}, {P::LineData, wide}})), 0);
  ASSERT_EQ(result("DrawEx", withRibbons({{P::FirstLineNumber, 1}, {P::LastLineNumber, 5}})), 0);
  expectStripes(lastPicture(), 5, 320);
}

TEST_F(GraphicsTest, LinesRepeatAndMayComeWithTheirBitsReversed) {
  // Low bit leftmost: 0x0F sets dots 0–3 and 0x01 sets dot 8.
  const QByteArray row = QByteArray::fromHex("0F01");
  ASSERT_EQ(
      result("PrintLine",
             withRibbons({{P::LineData, row}, {P::LineNumber, 3}, {P::LineSwapBytes, false}})),
      0);
  QImage picture = lastPicture();
  // Here LineNumber repeats the line, so three copies make a picture 3 pixels high; its last line
  // is checked.
  ASSERT_EQ(picture.height(), 3);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(tape_pictures::black(picture, x, 2), x < 4 || x == 8) << x;
  // With LineSwapBytes true each byte's bits come out reversed: 0x0F shows as dots 4–7 and 0x01 as
  // dot 15.
  ASSERT_EQ(result("PrintLine",
                   withRibbons({{P::LineData, row}, {P::LineNumber, 1}, {P::LineSwapBytes, true}})),
            0);
  picture = lastPicture();
  for (int x = 0; x < 16; ++x)
    EXPECT_EQ(tape_pictures::black(picture, x, 0), (x >= 4 && x < 8) || x == 15) << x;
}

// One call that must be refused: the method and its inputs, before withRibbons adds the ribbon
// flags.
struct Refusal {
  const char* method;
  wire::Properties inputs;
};

TEST_F(GraphicsTest, LoadsAndPrintsOutsideTheMemoriesAreRefused) {
  const Refusal refusals[] = {
      {"LoadLineData", {{P::LineNumber, 201}, {P::LineData, QByteArray(40, '\xFF')}}},
      {"LoadLineData", {{P::LineNumber, 0}, {P::LineData, QByteArray(40, '\xFF')}}},
      {"LoadLineData", {{P::LineNumber, 1}, {P::LineData, QByteArray(41, '\xFF')}}},
      {"LoadLineData", {{P::LineNumber, 1}, {P::LineData, QByteArray()}}},
      {"LoadLineDataEx", {{P::LineNumber, 1201}, {P::LineData, QByteArray(40, '\xFF')}}},
      {"WideLoadLineData", {{P::LineNumber, 1}, {P::LineData, QByteArray(60, '\xFF')}}},
      {"WideLoadLineData", {{P::LineNumber, 1200}, {P::LineData, QByteArray(80, '\xFF')}}},
      {"LoadGraphics512",
       {{P::FirstLineNumber, 1},
        {P::LineLength, 64},
        {P::LineNumber, 4},
        {P::GraphBufferType, 1},
        {P::LineData, QByteArray(256, '\xFF')}}},
      {"LoadGraphics512",
       {{P::FirstLineNumber, 1},
        {P::LineLength, 64},
        {P::LineNumber, 2},
        {P::GraphBufferType, 0},
        {P::LineData, QByteArray(128, '\xFF')}}},
      {"LoadGraphics512",
       {{P::FirstLineNumber, 1},
        {P::LineLength, 10},
        {P::LineNumber, 2},
        {P::GraphBufferType, 2},
        {P::LineData, QByteArray(20, '\xFF')}}},
      {"LoadGraphics512",
       {{P::FirstLineNumber, 1},
        {P::LineLength, 10},
        {P::LineNumber, 3},
        {P::GraphBufferType, 1},
        {P::LineData, QByteArray(20, '\xFF')}}},
      {"Draw", {{P::FirstLineNumber, 1}, {P::LastLineNumber, 201}}},
      {"Draw", {{P::FirstLineNumber, 5}, {P::LastLineNumber, 4}}},
      {"DrawEx", {{P::FirstLineNumber, 1}, {P::LastLineNumber, 1201}}},
      {"DrawScale",
       {{P::FirstLineNumber, 1}, {P::LastLineNumber, 2}, {P::HorizScale, 0}, {P::VertScale, 1}}},
      {"DrawScale",
       {{P::FirstLineNumber, 1}, {P::LastLineNumber, 2}, {P::HorizScale, 1}, {P::VertScale, 256}}},
      {"PrintLine", {{P::LineData, QByteArray(73, '\xFF')}, {P::LineNumber, 1}}},
      {"PrintLine", {{P::LineData, QByteArray()}, {P::LineNumber, 1}}},
      {"PrintLine", {{P::LineData, QByteArray(1, '\xFF')}, {P::LineNumber, 0}}},
  };
  for (const Refusal& refusal : refusals) {
    // Several entries share a method, so the trace also gives the entry's index, taken from the
    // pointer difference.
    SCOPED_TRACE(testing::Message() << refusal.method << " " << &refusal - refusals);
    EXPECT_EQ(result(refusal.method, withRibbons(refusal.inputs)), result::InvalidParameters);
  }
  // No refused call may put anything on the tape.
  EXPECT_TRUE(tape().isEmpty());
}

// One barcode the printer draws itself: its type number, the data sent, and what a reader gets
// back from the picture.
struct PrinterBarcode {
  int type;
  QByteArray data;
  QByteArray decoded;  // what a reader finds, check digits included
};

TEST_F(GraphicsTest, ThePrintersOwnBarcodesDecodeBackToTheirData) {
  // Where decoded is longer than data, the extra character is a check digit; for example, type 0
  // turns 11 digits into 12.
  const PrinterBarcode barcodes[] = {
      {0, "12345678901", "123456789012"},       {1, "0123456", "01234565"},
      {2, "123456789012", "1234567890128"},     {3, "1234567", "12345670"},
      {4, "123456789012", "123456789012"},      {5, "123456789012", "123456789012"},
      {6, "A123456789012D", "123456789012"},  // the reader drops the start and stop characters
      {7, "123456789012", "123456789012"},      {8, "123456789012", "123456789012"},
      {10, "123456789012", "123456789012"},     {11, "1234567890123", "12345678901231"},
      {14, "123456789012", "(90)123456789012"},
  };
  for (const PrinterBarcode& barcode : barcodes) {
    SCOPED_TRACE(barcode.type);
    ASSERT_EQ(
        result("PrintBarcodeUsingPrinter", asAdmin({{P::BarcodeType, barcode.type},
                                                    {P::BarCode, QString::fromLatin1(barcode.data)},
                                                    {P::BarWidth, 2},
                                                    {P::LineNumber, 80},
                                                    {P::HRIPosition, 0},
                                                    {P::FontType, 1}})),
        0);
    EXPECT_EQ(tape_pictures::decodeBarcode(lastPicture()), barcode.decoded);
  }
  // Type 9 is absent from the table above and is refused even with one digit of data.
  EXPECT_EQ(result("PrintBarcodeUsingPrinter",
                   asAdmin({{P::BarcodeType, 9}, {P::BarCode, QStringLiteral("1")}})),
            result::InvalidParameters);
}

TEST_F(GraphicsTest, TwoDimensionalDataLoadedInBlocksPrintsAndDecodesBack) {
  QByteArray data;
  // 130 bytes cycling through A–Z, two bytes more than two 64-byte blocks, so the last block is
  // short.
  for (int i = 0; i < 130; ++i) data.append(char('A' + i % 26));
  // block runs 0, 1, 2, so blocks 3, 4 and 5 get 64, 64 and 2 bytes; mid clips the last slice.
  for (int block = 0; block * 64 < data.size(); ++block)
    ASSERT_EQ(result("LoadBlockData", asAdmin({{P::BlockType, 0},
                                               {P::BlockNumber, 3 + block},
                                               {P::BlockData, data.mid(block * 64, 64)}})),
              0);
  // Every type reads the same 130 bytes from block 3 across the block boundaries, and the reader
  // must find them whole.
  for (const int type : {0, 1, 2, 3, 131}) {
    SCOPED_TRACE(type);
    ASSERT_EQ(result("Print2DBarcode", asAdmin({{P::BarcodeType, type},
                                                {P::BarcodeDataLength, 130},
                                                {P::BarcodeStartBlockNumber, 3},
                                                {P::BarcodeParameter1, 0},
                                                {P::BarcodeParameter2, 0},
                                                {P::BarcodeParameter3, 3},
                                                {P::BarcodeParameter4, 0},
                                                {P::BarcodeParameter5, 2},
                                                {P::BarcodeAlignment, 0}})),
              0);
    EXPECT_EQ(tape_pictures::decodeBarcode(lastPicture()), data);
  }
  // Only 130 bytes were loaded from block 3, and a request for 200 is refused.
  EXPECT_EQ(result("Print2DBarcode", asAdmin({{P::BarcodeType, 3},
                                              {P::BarcodeDataLength, 200},
                                              {P::BarcodeStartBlockNumber, 3}})),
            result::InvalidParameters);
  // A symbol wider than the paper is refused with its width and the paper's.
  EXPECT_EQ(result("Print2DBarcode", asAdmin({{P::BarcodeType, 0},
                                              {P::BarcodeDataLength, 130},
                                              {P::BarcodeStartBlockNumber, 3},
                                              {P::BarcodeParameter3, 8},
                                              {P::BarcodeAlignment, 0}})),
            result::InvalidParameters);
  // The description must say the barcode is wider than the paper and end with the 576-dot print
  // width.
  EXPECT_TRUE(caller.ResultCodeDescription().contains(QStringLiteral("штрихкод шире бумаги")))
      << caller.ResultCodeDescription().toStdString();
  EXPECT_TRUE(caller.ResultCodeDescription().endsWith(QStringLiteral("при ширине печати 576")));
  // Block number 256 is refused even for a one-byte load.
  EXPECT_EQ(
      result(
          "LoadBlockData",
          asAdmin({{P::BlockType, 0}, {P::BlockNumber, 256}, {P::BlockData, QByteArray(1, 'x')}})),
      result::InvalidParameters);
}

// Pairs an alignment code with the left edge the symbol should have, given its measured width.
struct Placement {
  int alignment;           // BarcodeAlignment: 0 centre, 1 left, 2 right
  int (*left)(int width);  // where the symbol's left edge belongs on the paper
};

// A symbol placed across the whole paper line, not across some narrower memory.
TEST_F(GraphicsTest, TwoDimensionalSymbolsSitWhereTheirAlignmentPutsThemOnThePaper) {
  // The data is loaded once at block 0, and every print below reads the same bytes.
  const QByteArray data = "t=20240115T1230&s=1250.00&fn=9999078900001234&i=42&n=1";  // one block
  ASSERT_EQ(result("LoadBlockData",
                   asAdmin({{P::BlockType, 0}, {P::BlockNumber, 0}, {P::BlockData, data}})),
            0);
  // A centred symbol 101 dots wide belongs at (576 − 101) / 2 = 237. EXPECT_NEAR allows one dot
  // either way for such odd remainders.
  const Placement placements[] = {
      {0, [](int width) { return (PaperDots - width) / 2; }},
      {1, [](int) { return 0; }},
      {2, [](int width) { return PaperDots - width; }},
  };
  // 24 prints in all: four types, module values 2 and 3, and three alignments.
  for (const int type : {0, 1, 2, 3}) {
    for (const int module : {2, 3}) {
      for (const Placement& placement : placements) {
        SCOPED_TRACE(testing::Message() << "type " << type << ", module " << module
                                        << ", alignment " << placement.alignment);
        ASSERT_EQ(result("Print2DBarcode", asAdmin({{P::BarcodeType, type},
                                                    {P::BarcodeDataLength, int(data.size())},
                                                    {P::BarcodeStartBlockNumber, 0},
                                                    {P::BarcodeParameter1, 0},
                                                    {P::BarcodeParameter2, 0},
                                                    {P::BarcodeParameter3, module},
                                                    {P::BarcodeParameter4, 0},
                                                    {P::BarcodeParameter5, 2},
                                                    {P::BarcodeAlignment, placement.alignment}})),
                  0);
        const QImage printed = lastPicture();
        ASSERT_EQ(printed.width(), PaperDots);
        // blackArea gives the box around the black pixels, which is taken as the symbol's extent
        // on the paper line.
        const QRect symbol = tape_pictures::blackArea(printed);
        EXPECT_NEAR(symbol.left(), placement.left(symbol.width()), 1);
        EXPECT_EQ(tape_pictures::decodeBarcode(printed), data);
      }
    }
  }
}

}  // namespace
