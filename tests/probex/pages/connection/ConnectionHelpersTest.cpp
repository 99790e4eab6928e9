/*
 * Checks the connection pages' helper functions on their own, with no driver involved. The cases
 * cover the TCP port code that fits in one byte, the port and baud rate lists and what index a
 * selection ends on, the fallback for a baud code outside the table, the loop figures for
 * edge-case counts, and the random print text.
 */
#include "ConnectionLists.h"
#include "LoopStatistics.h"
#include "RandomPrintText.h"
#include "TcpPortCode.h"

#include <QComboBox>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

TEST(TcpPortCode, DecodesEncodesAndCutsTheCodeToItsLowByte) {
  struct Case {
    std::int32_t code, port;
  };
  // Decoding puts the code's high nibble in bits 12–15 and its low nibble in bits 0–3, with 0x03
  // between them. For example, 0x12 becomes 0x1032 = 4146. Only the low byte is used, so 256 + 18
  // decodes like 18.
  const Case decoded[] = {
      {0, 48}, {18, 4146}, {0x12, 4146}, {255, 61503}, {256, 48}, {256 + 18, 4146}, {0x0F, 63},
  };
  for (const Case& c : decoded) EXPECT_EQ(DecodeTCPPort(c.code), c.port) << "code " << c.code;

  // Encoding keeps only bits 12–15 and bits 0–3. 7778 = 0x1E62 gives 0x12 = 18, and 65535 gives
  // 255.
  const Case encoded[] = {{0, 48}, {18, 7778}, {18, 4146}, {255, 61503}, {255, 65535}, {0, 0}};
  for (const Case& c : encoded) EXPECT_EQ(EncodeTCPPort(c.port), c.code) << "port " << c.port;
}

// A port comes back unchanged only when bits 4–11 hold 0x03. 4144 = 0x1030 survives, while 80 =
// 0x0050 does not.
TEST(TcpPortCode, OnlyPortsWithMiddleBitsHex03SurviveARoundTrip) {
  for (const std::int32_t port : {48, 63, 4144, 4146, 61503})
    EXPECT_EQ(DecodeTCPPort(EncodeTCPPort(port)), port) << port;
  for (const std::int32_t port : {7778, 80, 4000, 65535})
    EXPECT_NE(DecodeTCPPort(EncodeTCPPort(port)), port) << port;
}

TEST(ConnectionLists, PortsAndBaudRatesAreIndexedAsTheDriverNumbersThem) {
  QComboBox ports;
  fillPortList(ports);
  ASSERT_EQ(ports.count(), 256);
  EXPECT_EQ(ports.itemText(0), "COM1");
  EXPECT_EQ(ports.itemText(255), "COM256");

  QComboBox rates;
  fillBaudRateList(rates);
  QStringList texts;
  for (int i = 0; i < rates.count(); ++i) texts << rates.itemText(i);
  EXPECT_EQ(texts, QStringList({"2400", "4800", "9600", "19200", "38400", "57600", "115200",
                                "230400", "460800", "921600"}));

  // An index outside 0–9 leaves no entry selected, even right after entry 6 was selected.
  for (const int index : {-1, 10, 1000}) {
    selectEntry(rates, 6);
    selectEntry(rates, index);
    EXPECT_EQ(rates.currentIndex(), -1) << "index " << index;
  }
  selectEntry(rates, 9);
  EXPECT_EQ(rates.currentIndex(), 9);
}

TEST(ConnectionLists, ABaudCodeOutsideTheTableReadsAs4800) {
  // Codes 0 to 9 index the same ten rates listed above. Anything else, including negative codes,
  // reads as 4800.
  const std::pair<std::int32_t, int> cases[] = {{0, 2400},  {6, 115200}, {9, 921600},
                                                {10, 4800}, {-1, 4800},  {12, 4800}};
  for (const auto& [code, rate] : cases) EXPECT_EQ(baudRateValue(code), rate) << code;
}

TEST(LoopStatistics, EveryFigureIsDefinedForAnyCounts) {
  struct Case {
    LoopStatistics counts;
    std::uint32_t perSecond;
    const char* percent;
    std::uint32_t seconds, meanMs;
  };
  // The fields are repetitions, errors and elapsed milliseconds. In {8, 1, 2000}: 8 × 1000 / 2000
  // = 4 commands a second, 1/8 = 12.50 %, 2 seconds, and 2000 / 8 = 250 ms each. Zero elapsed time
  // or zero repetitions gives 0 instead of a division.
  const Case cases[] = {
      {{0, 0, 0}, 0, "0.00", 0, 0},   // stopped before the first repetition
      {{3, 1, 0}, 0, "33.33", 0, 0},  // stopped inside the first millisecond
      {{1, 1, 0}, 0, "100.00", 0, 0},
      {{0, 0, 2500}, 0, "0.00", 2, 0},  // a first request that never came back
      {{8, 1, 2000}, 4, "12.50", 2, 250},
      {{1000, 0, 999}, 1001, "0.00", 0, 0},
      {{4000000000u, 1, 4000000000u}, 1000, "0.00", 4000000, 1},  // no overflow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.counts.repetitions << "/" << c.counts.errors << "/" << c.counts.elapsedMs);
    EXPECT_EQ(c.counts.commandsPerSecond(), c.perSecond);
    EXPECT_EQ(c.counts.errorPercentText(), c.percent);
    EXPECT_EQ(c.counts.testSeconds(), c.seconds);
    EXPECT_EQ(c.counts.meanCommandMs(), c.meanMs);
  }
}

TEST(RandomPrintText, UpTo39LettersFromAToU) {
  // A fixed seed keeps the 2000 texts the same from run to run.
  QRandomGenerator random(7);
  int longest = 0;
  int shortest = 100;
  for (int i = 0; i < 2000; ++i) {
    const QString text = randomPrintText(random);
    longest = std::max(longest, int(text.size()));
    shortest = std::min(shortest, int(text.size()));
    for (const QChar letter : text) {
      ASSERT_GE(letter, QChar(u'А')) << text.toStdString();
      ASSERT_LE(letter, QChar(u'У')) << text.toStdString();
    }
  }
  EXPECT_EQ(longest, 39);
  EXPECT_EQ(shortest, 0);
}

}  // namespace
