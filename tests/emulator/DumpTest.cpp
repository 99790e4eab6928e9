/*
 * Covers the register's memory dump. DampRequest with a device code opens a stream and reports its
 * block count in DataBlockNumber. Each GetData then returns the next block and its number until
 * the stream ends. readAll collects a given number of blocks and checks their numbering. The tests
 * compare streams across restarts and repeated requests, read the tables and clock parts, and
 * cover refused codes, wrong passwords and reads with no stream open.
 */
#include "DumpMemories.h"
#include "RegisterFixture.h"
#include "ResultCodes.h"

namespace {

using P = PropertyId;

// Every dump request carries the administrator password from asAdmin together with the requested
// device code.
wire::Properties dumpOf(int code) { return asAdmin({{P::DeviceCode, std::int32_t(code)}}); }

class DumpTest : public RegisterTest {
 protected:
  // Every block of the stream the last request opened, in order.
  QByteArray readAll(int blocks) {
    QByteArray all;
    // Blocks are numbered from 1, so the k-th GetData must report block k.
    for (int block = 1; block <= blocks; ++block) {
      const wire::MethodAnswer answer = call("GetData", asAdmin());
      EXPECT_EQ(answer.result, 0) << block;
      EXPECT_EQ(caller.DataBlockNumber(), block);
      all += caller.DataBlock();
    }
    return all;
  }
};

TEST_F(DumpTest, TheProgramMemoryStreamsInBlocksAndIsTheSameOnEveryRegisterOfTheModel) {
  const wire::MethodAnswer request = call("DampRequest", dumpOf(6));
  ASSERT_EQ(request.result, 0);
  const int blocks = valueOf<std::int32_t>(request, P::DataBlockNumber);
  // Code 6 streams 16384 bytes, so the block count is 16384 divided by BlockSize, and reading that
  // many blocks must return every byte.
  EXPECT_EQ(blocks, 16384 / dump_memories::BlockSize);
  const QByteArray image = readAll(blocks);
  EXPECT_EQ(image.size(), 16384);
  EXPECT_EQ(result("GetData", asAdmin()), result::WrongMode) << "the stream ended with its last block";

  restart();
  ASSERT_EQ(result("DampRequest", dumpOf(6)), 0);
  EXPECT_EQ(readAll(blocks), image);
}

TEST_F(DumpTest, AnInterruptedStreamEndsAndANewRequestStartsAgainFromTheFirstBlock) {
  ASSERT_EQ(result("DampRequest", dumpOf(6)), 0);
  const QByteArray first = readAll(3);
  // Interrupting ends the stream, and a new request replays the same first three blocks.
  EXPECT_EQ(result("InterruptDataStream", asAdmin()), 0);
  EXPECT_EQ(result("GetData", asAdmin()), result::WrongMode);
  ASSERT_EQ(result("DampRequest", dumpOf(6)), 0);
  EXPECT_EQ(readAll(3), first);
}

TEST_F(DumpTest, TheNonVolatileMemoryHoldsTheTablesAndTheClockItsTime) {
  ASSERT_EQ(result("WriteTable", asAdmin({{P::TableNumber, std::int32_t(1)},
                                          {P::RowNumber, std::int32_t(1)},
                                          {P::FieldNumber, std::int32_t(1)},
                                          {P::ValueOfFieldInteger, std::int32_t(42)}})),
            0);
  const wire::MethodAnswer tables = call("DampRequest", dumpOf(4));
  ASSERT_EQ(tables.result, 0);
  // Only the first block of code 4 is read, and its first byte must hold the 42 just written.
  EXPECT_EQ(readAll(1).at(0), char(42)) << "table 1, row 1, field 1 comes first";

  const wire::MethodAnswer clock = call("DampRequest", dumpOf(3));
  ASSERT_EQ(clock.result, 0);
  EXPECT_EQ(caller.DataBlockNumber(), 1);
  const QByteArray time = readAll(1);
  ASSERT_EQ(time.size(), 7);
  // The year is read from the first two bytes, low byte first. For example, 0xD0 then 0x07 give
  // 2000.
  const int year = std::uint8_t(time[0]) | (std::uint8_t(time[1]) << 8);
  EXPECT_GE(year, 2000);
}

TEST_F(DumpTest, PartsTheRegisterLacksAndReadsWithoutAStreamAreRefused) {
  for (const int code : {0, 1, 2, 5, 7, 8, 9, 10, 134, -1})
    EXPECT_EQ(result("DampRequest", dumpOf(code)), result::InvalidParameters) << code;
  EXPECT_EQ(result("GetData", asAdmin()), result::WrongMode);
  // InterruptDataStream succeeds even with no stream open.
  EXPECT_EQ(result("InterruptDataStream", asAdmin()), 0);
  EXPECT_EQ(result("DampRequest", {{P::Password, std::int32_t(1)}, {P::DeviceCode, std::int32_t(6)}}),
            result::WrongPassword);
}

}  // namespace
