/*
 * Tests the graphics pages' pure logic without a register. The covered parts are packing picture
 * rows into bytes, block sizes for the extended and 512 loads, the two black-and-white
 * conversions, and splitting barcode data into 64-byte blocks with a hex display. The barcode type
 * tables are checked too. drawn and shown turn text grids into an RgbPicture and back, so pictures
 * can be written as strings, and filled makes uniform pictures. Table-driven cases use
 * SCOPED_TRACE so a failure names its case.
 */
#include "BarcodeData.h"
#include "BarcodeTypes.h"
#include "BlackAndWhite.h"
#include "ImageRows.h"

#include <gtest/gtest.h>

namespace {

// A picture drawn from text: '#' black, '.' white, 'r' almost black (1, 0, 0).
RgbPicture drawn(const QStringList& rows) {
  // The width comes from the first row, so every row must have that many characters.
  RgbPicture picture(int(rows.first().size()), int(rows.size()));
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const QChar c = rows[y][x];
      // 'r' sets only the red component to 1. The last GetLineData case uses it to check that only
      // the exact BlackDot value counts as black.
      picture.setDot(x, y, c == u'#' ? BlackDot : c == u'r' ? 0x010000 : WhiteDot);
    }
  return picture;
}

QStringList shown(const RgbPicture& picture) {
  QStringList rows;
  for (int y = 0; y < picture.height; ++y) {
    QString row;
    // Any colour other than exactly BlackDot is shown as '.'.
    for (int x = 0; x < picture.width; ++x) row += picture.dot(x, y) == BlackDot ? u'#' : u'.';
    rows << row;
  }
  return rows;
}

RgbPicture filled(int width, int height, quint32 colour) {
  return RgbPicture(width, height, colour);
}

TEST(GetLineData, RowsAreCutToTheBufferAndToThePicture) {
  struct Case {
    const char* what;
    RgbPicture picture;
    int bufferType;
    bool limit;
    QByteArray expected;
  };
  // First case: "#..#....#" has black dots 0, 3 and 8, so the bytes are 0x09 (bits 0 and 3) and
  // 0x01. 400 black dots in buffer type 0 without the limit give 40 bytes, which is 320 dots. Type
  // 1 with the limit keeps the picture's 400 dots as 50 bytes. With 100 dots, 12 full bytes are
  // followed by 0x0F for dots 96-99. Without the limit, zero bytes then pad the row to 64 bytes.
  // "r#" sets only bit 1, giving 0x02.
  const Case cases[] = {
      {"least significant bit leftmost", drawn({"#..#....#"}), 0, true,
       QByteArray::fromHex("0901")},
      {"400 dots on 320: dots beyond 319 dropped", filled(400, 1, BlackDot), 0, false,
       QByteArray(40, '\xFF')},
      {"the switch does not widen a row", filled(400, 1, BlackDot), 1, true,
       QByteArray(50, '\xFF')},
      {"100 dots for the 512 memory: 13 bytes, dots 100-103 clear", filled(100, 1, BlackDot), 1,
       true, QByteArray(12, '\xFF') + QByteArray(1, '\x0F')},
      {"without the switch a narrow picture fills the memory's width", filled(100, 1, BlackDot), 1,
       false, QByteArray(12, '\xFF') + QByteArray(1, '\x0F') + QByteArray(51, '\0')},
      {"almost black is not black", drawn({"r#"}), 0, true, QByteArray(1, '\x02')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case packs row 0 of its picture.
    EXPECT_EQ(image_rows::GetLineData(c.picture, 0, c.bufferType, c.limit), c.expected);
  }
}

TEST(BlockSizes, FollowTheGreatestCommandAndRefuseWhenNoRowFits) {
  // A size where not even one row fits gives nullopt rather than 0. That covers 49 here, 75 with
  // 64-byte rows, and a row length of 0.
  EXPECT_EQ(image_rows::rowsPerExtendedBlock(250), 6);
  EXPECT_EQ(image_rows::rowsPerExtendedBlock(50), 1);
  EXPECT_EQ(image_rows::rowsPerExtendedBlock(49), std::nullopt);
  EXPECT_EQ(image_rows::rowsPer512Block(250, 64), 3);
  // 256 with 13-byte rows gives 18, matching the 244 usable bytes noted below: 244 / 13 rounds
  // down to 18.
  EXPECT_EQ(image_rows::rowsPer512Block(256, 13), 18);
  EXPECT_EQ(image_rows::rowsPer512Block(75, 64), std::nullopt);
  EXPECT_EQ(image_rows::rowsPer512Block(250, 0), std::nullopt);
}

TEST(Blocks512, CarryWholeRowsFromTheFirstDeviceRow) {
  const RgbPicture picture = filled(100, 40, BlackDot);
  // 100 dots pack into 13 bytes per row. The 40 rows split into 18 + 18 + 4, with device rows
  // numbered on from 5, so the blocks start at 5, 23 and 41.
  const auto blocks = image_rows::blocks512(picture, 1, 5, 256);
  ASSERT_TRUE(blocks);
  ASSERT_EQ(blocks->size(), 3);  // 18 rows of 13 bytes fit 244 bytes
  const int firsts[] = {5, 23, 41}, counts[] = {18, 18, 4};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*blocks)[i].firstLineNumber, firsts[i]);
    EXPECT_EQ((*blocks)[i].lineLength, 13);
    EXPECT_EQ((*blocks)[i].lineCount, counts[i]);
    EXPECT_EQ((*blocks)[i].data.size(), 13 * counts[i]);
  }
  // With 20, not one 13-byte row fits, so the whole load is refused instead of returning empty
  // blocks.
  EXPECT_EQ(image_rows::blocks512(picture, 1, 1, 20), std::nullopt)
      << "no row fits: refused, not loaded as if done";
}

TEST(BlackAndWhite, ThresholdKeepsHalvesAndNeighbourhoodKeepsEdges) {
  struct Case {
    const char* what;
    RgbPicture (*convert)(const RgbPicture&);
    QStringList picture;
    QStringList expected;
  };
  // Third case: the 4x4 black square keeps its outline, and its 2x2 inside turns white. Fourth
  // case: the last column and last row come out white whatever their input, while the first row
  // and column keep their dots.
  const Case cases[] = {
      {"threshold: half black, half white",
       black_and_white::threshold,
       {"##..", "##.."},
       {"##..", "##.."}},
      {"threshold: a uniform picture is white",
       black_and_white::threshold,
       {"##", "##"},
       {"..", ".."}},
      {"neighbourhood: inside of a black area turns white, edges stay black",
       black_and_white::neighbourhood,
       {"......", ".####.", ".####.", ".####.", ".####.", "......"},
       {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}},
      {"neighbourhood: first row and column keep their colour, last ones turn white",
       black_and_white::neighbourhood,
       {"###", "#..", "#.#"},
       {"##.", "#..", "..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shown(c.convert(drawn(c.picture))), c.expected);
  }
}

// 130 bytes split as 64 + 64 + 2, and empty data gives no blocks. spacedHex writes uppercase
// pairs, each followed by a space, the last one included. MaxDataLength equals 256 full blocks.
TEST(BarcodeData, BlocksOf64AndSpacedHex) {
  const QByteArray file(130, 'x');
  const QList<QByteArray> blocks = barcode_data::splitBlocks(file);
  ASSERT_EQ(blocks.size(), 3);
  EXPECT_EQ(blocks[0].size(), 64);
  EXPECT_EQ(blocks[1].size(), 64);
  EXPECT_EQ(blocks[2].size(), 2);
  EXPECT_TRUE(barcode_data::splitBlocks({}).isEmpty());
  EXPECT_EQ(barcode_data::spacedHex(QByteArray::fromHex("01AB")), "01 AB ");
  EXPECT_EQ(barcode_data::spacedHex({}), "");
  EXPECT_EQ(barcode_data::MaxDataLength, 256 * 64);
}

// printerSamples has one entry fewer than printerTypes (17 against 18). Driver type names carry
// their number as a prefix, for example "12. ...".
TEST(BarcodeTypes, TablesCarryTheirCodes) {
  EXPECT_EQ(barcode_types::driverTypes().size(), 13u);
  EXPECT_EQ(QString::fromUtf16(barcode_types::driverTypes()[12]), "12. ITF 2 of 5 Interleaved");
  const auto printer = barcode_types::printerTypes();
  ASSERT_EQ(printer.size(), 18u);
  EXPECT_EQ(printer.back().code, 20);
  EXPECT_EQ(QString::fromUtf16(printer.back().name), "CODE32");
  EXPECT_EQ(barcode_types::printerSamples().size(), 17u);
  const auto twoD = barcode_types::twoDimensionalTypes();
  ASSERT_EQ(twoD.size(), 5u);
  EXPECT_EQ(twoD.back().code, 131);
  EXPECT_EQ(QString::fromUtf16(twoD.back().parameterLabels[2]), "Размер точки, 3-8:");
  EXPECT_EQ(QString::fromUtf16(twoD[1].parameterLabels[4]), "Не используется");
}

}  // namespace
