/*
 * Checks the dump helpers: the text lines shown for a block, the grid model of offsets and bytes,
 * and saving a dump and comparing it with a file. counting(n) gives the bytes 0, 1, 2 and so on,
 * wrapping at 256, so every expected cell can be read off its position.
 */
#include "DumpData.h"
#include "FeroxError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray counting(int size) {
  QByteArray bytes;
  for (int i = 0; i < size; ++i) bytes.append(char(i));
  return bytes;
}

TEST(DumpData, ABlockShowsSixteenUpperCaseBytesALineEachFollowedByASpace) {
  // An empty block still yields one empty line; 17 bytes give a full line of 16 and a second line
  // holding byte 10 alone, with each byte followed by a space.
  const std::pair<QByteArray, QStringList> cases[] = {
      {{}, {""}},
      {QByteArray("\xab\x01", 2), {"AB 01 "}},
      {counting(17), {"00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ", "10 "}},
  };
  for (const auto& [block, lines] : cases) EXPECT_EQ(dumpBlockLines(block), lines);
}

QStringList row(const DumpGridModel& model, int row) {
  QStringList cells;
  for (int column = 0; column < model.columnCount(); ++column)
    cells << model.data(model.index(row, column)).toString();
  return cells;
}

// 20 bytes fill row 0 with 00 to 0F and row 1 with 10 to 13, leaving 12 blank cells; column 0
// holds the six-digit hex offset, so row 1 starts at 000010.
TEST(DumpData, TheGridHasAnOffsetColumnAndSixteenBytesARowEmptyPastTheEnd) {
  const DumpGridModel model(counting(20));
  ASSERT_EQ(model.rowCount(), 2);
  ASSERT_EQ(model.columnCount(), 17);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "00");
  EXPECT_EQ(model.headerData(16, Qt::Horizontal).toString(), "0F");
  EXPECT_EQ(row(model, 0).mid(0, 3), (QStringList{"000000", "00", "01"}));
  EXPECT_EQ(row(model, 0).last(), "0F");
  EXPECT_EQ(row(model, 1), (QStringList{"000010", "10", "11", "12", "13", "", "", "", "", "", "", "", "", "",
                                        "", "", ""}));

  // An empty buffer still shows one row at offset 000000 with 16 blank cells.
  const DumpGridModel empty(QByteArray{});
  ASSERT_EQ(empty.rowCount(), 1);
  EXPECT_EQ(row(empty, 0), (QStringList{"000000"} + QStringList(16, QString())));
}

TEST(DumpData, SavesWholeAndComparesSizeFirstThenContents) {
  QTemporaryDir folder;
  const QString reference = folder.filePath("reference.bin");
  // The three negative cases differ from the file in the last byte, by being one byte shorter and
  // by being one byte longer.
  const QByteArray dump = counting(70000);
  saveDump(reference, dump);
  EXPECT_TRUE(dumpMatchesFile(reference, dump));
  QByteArray changed = dump;
  changed[69999] = 'x';
  EXPECT_FALSE(dumpMatchesFile(reference, changed));
  EXPECT_FALSE(dumpMatchesFile(reference, dump.left(69999)));
  EXPECT_FALSE(dumpMatchesFile(reference, dump + 'x'));
  // An unreadable or unwritable path raises FeroxError instead of returning false.
  EXPECT_THROW(dumpMatchesFile(folder.filePath("missing.bin"), dump), FeroxError);
  EXPECT_THROW(saveDump(folder.filePath("no/such/folder/d.bin"), dump), FeroxError);
  EXPECT_TRUE(dumpMatchesFile(reference, dump)) << "a failed save leaves other files alone";
}

}  // namespace
