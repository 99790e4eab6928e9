/*
 * Tests loading files onto the register's SD card in numbered blocks through LoadBlockOnSDCard.
 * The resulting files are then read straight from the sdcard folder inside the fixture's state
 * folder. A copy of one file kind must send its blocks in turn from 0. A block shorter than 128
 * bytes, or an empty closing block, ends the copy. Formatting the card is checked with a raw
 * extended command.
 */
#include "RegisterFixture.h"
#include "ResultCodes.h"
#include "SdCard.h"

#include <QDir>
#include <QFile>

namespace {

using P = PropertyId;

class SdCardTest : public RegisterTest {
 protected:
  std::int32_t block(int fileType, int number, const QByteArray& data) {
    return result("LoadBlockOnSDCard", asAdmin({{P::FileType, std::int32_t(fileType)},
                                               {P::BlockNumber, std::int32_t(number)},
                                               {P::BlockData, data}}));
  }
  // Sends the image in blocks of 128 bytes, and the closing empty block when asked.
  void copy(int fileType, const QByteArray& image, bool closing) {
    // Block numbers start at 0 and rise by one for every 128 bytes. The last block may be short.
    int number = 0;
    for (qsizetype at = 0; at < image.size(); at += sd_card::BlockSize, ++number)
      ASSERT_EQ(block(fileType, number, image.mid(at, sd_card::BlockSize)), 0) << number;
    if (closing) {
      // The empty closing block takes the next number. One more block after it is refused, since
      // the copy is over.
      ASSERT_EQ(block(fileType, number, {}), 0);
      EXPECT_EQ(block(fileType, number + 1, {}), result::InvalidParameters) << "closed for good";
    }
  }
  QByteArray onCard(const char* name) const {
    QFile file(QDir(folder.path()).filePath(QStringLiteral("sdcard/") + QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static QByteArray image(qsizetype size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    // Each byte is the seed plus 7 times its index, wrapping within a char, so images with
    // different seeds differ.
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char(seed + i * 7);
    return bytes;
  }
};

TEST_F(SdCardTest, FilesArriveWholeUnderTheirNamesAndTheCardCanBeFormatted) {
  struct Case {
    int fileType;
    qsizetype size;
    bool closing;
    const char* name;
  };
  const Case cases[] = {
      {0, 0x7000, false, "loader.bin"},      // the whole size: 224 blocks, no closing block
      {0, 0x7001, true, "loader.bin"},       // a last block of one byte, then the closing one
      {1, 0x78000 + 256, true, "firmware.bin"},  // past the whole size, ended by the closing block
  };
  // The seed rises with each case, so each file differs from the one before it.
  char seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const QByteArray bytes = image(c.size, seed++);
    copy(c.fileType, bytes, c.closing);
    EXPECT_EQ(onCard(c.name), bytes);
  }
  // The format command with a zero byte after the code pair empties the card. With 1 in that place
  // it is refused.
  EXPECT_EQ(raw(QByteArray::fromHex("FE0400000000")).result, 0);
  EXPECT_TRUE(onCard("loader.bin").isEmpty());
  EXPECT_TRUE(onCard("firmware.bin").isEmpty());
  EXPECT_EQ(raw(QByteArray::fromHex("FE0401000000")).result, result::InvalidParameters);
}

TEST_F(SdCardTest, BlocksOutOfTurnAreRefusedAndAStoppedCopyKeepsTheOldFile) {
  const QByteArray old = image(0x7000, 3);
  copy(0, old, false);
  const QByteArray next = image(0x7000, 9);
  // A new copy of the same kind starts over at block 0 while the old file is still complete.
  ASSERT_EQ(block(0, 0, next.left(128)), 0);
  ASSERT_EQ(block(0, 1, next.mid(128, 128)), 0);
  EXPECT_EQ(block(0, 3, next.mid(384, 128)), result::InvalidParameters) << "a gap";
  EXPECT_EQ(block(0, 1, next.mid(128, 128)), result::InvalidParameters) << "a repeat";
  EXPECT_EQ(block(2, 0, next.left(128)), result::InvalidParameters) << "no such kind";
  EXPECT_EQ(block(0, 0, QByteArray(129, 'x')), result::InvalidParameters) << "too long";
  // Refused blocks do not cancel the copy, and the card still holds the old file while the copy is
  // open.
  EXPECT_EQ(onCard("loader.bin"), old) << "the copy stopped half way";
  // A 5-byte block 2 continues the copy and ends it, leaving 256 + 5 = 261 bytes.
  ASSERT_EQ(block(0, 2, QByteArray(5, 'z')), 0);
  EXPECT_EQ(onCard("loader.bin"), next.left(256) + QByteArray(5, 'z')) << "a short block ends it";
  EXPECT_EQ(block(0, 3, QByteArray(5, 'z')), result::InvalidParameters) << "no data after a short block";
}

}  // namespace
