/*
 * Round-trip tests of TlvWriter and TlvReader at the byte level. They cover the record layout,
 * values of each kind written and parsed back, money converted to kopecks, refusal of cut-short
 * input, and the CP866 encoding used for texts.
 */
#include "Tlv.h"

#include <gtest/gtest.h>

namespace {

using fiscal::TlvReader;
using fiscal::TlvRecord;
using fiscal::TlvWriter;

TEST(Tlv, RecordsAreTagLengthValueLittleEndian) {
  TlvWriter writer;
  writer.addUInt(1040, 0x01020304, 4).add(1030, QStringLiteral("AБ"));
  // Tag 1040 is 0x0410, written "10 04", then length 4 as "04 00" and the value low byte first.
  // Tag 1030 is 0x0406 with length 2, and "A" and "Б" are 41 and 81 in CP866.
  EXPECT_EQ(writer.bytes().toHex(' '), "10 04 04 00 04 03 02 01 06 04 02 00 41 81");
}

TEST(Tlv, ValuesComeBackAsWritten) {
  const QDateTime at(QDate(2026, 12, 11), QTime(18, 30, 15), Qt::UTC);
  const TlvWriter inner = TlvWriter()
                              .add(1030, QStringLiteral("Хлеб ржаной Ёлка №1"))
                              .addMoney(1043, Currency::fromString(u"45.50"));
  TlvWriter writer;
  writer.addDateTime(1012, at)
      .addMoney(1020, Currency::fromString(u"1234567.89"))
      .addUInt(1062, 5, 1)
      .addStructure(1059, inner);
  const auto records = TlvReader::parse(writer.bytes());
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), 4u);
  EXPECT_EQ((*records)[0].dateTime(), at);
  EXPECT_EQ((*records)[1].money(), Currency::fromString(u"1234567.89"));
  // 1234567.89 is 123456789 kopecks, 0x075BCD15, too big for three bytes and so written in four.
  EXPECT_EQ((*records)[1].value.size(), 4) << "an amount takes the fewest bytes that hold it";
  EXPECT_EQ((*records)[2].number(), 5u);
  const auto nested = TlvReader::parse((*records)[3].value);
  ASSERT_TRUE(nested.has_value());
  EXPECT_EQ(TlvReader::find(*nested, 1030)->text(), u"Хлеб ржаной Ёлка №1");
  EXPECT_EQ(TlvReader::find(*nested, 1043)->money(), Currency::fromString(u"45.50"));
  // encoded() gives back the record's full bytes, header included, exactly as writing the
  // structure alone would.
  EXPECT_EQ((*records)[3].encoded(), TlvWriter().addStructure(1059, inner).bytes());
}

TEST(Tlv, MoneyRoundsToKopecks) {
  struct Case {
    const char16_t* amount;
    std::uint64_t kopecks;
  };
  // Half a kopeck rounds up (0.005 gives 1), and a negative amount is written by its size (-3.20
  // gives 320).
  const Case cases[] = {{u"0", 0}, {u"0.004", 0}, {u"0.005", 1}, {u"2.5", 250}, {u"-3.20", 320}};
  for (const Case& c : cases) {
    const auto records =
        TlvReader::parse(TlvWriter().addMoney(1020, Currency::fromString(c.amount)).bytes());
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->front().number(), c.kopecks) << QString::fromUtf16(c.amount).toStdString();
  }
}

TEST(Tlv, CutShortBytesAreNoRecords) {
  const QByteArray whole = TlvWriter().add(1048, QStringLiteral("ООО")).bytes();
  // Every proper prefix fails, whether it cuts into the header or into the value. Empty input is a
  // valid, empty list.
  for (qsizetype size = 1; size < whole.size(); ++size)
    EXPECT_FALSE(TlvReader::parse(whole.left(size)).has_value()) << size;
  EXPECT_TRUE(TlvReader::parse(QByteArray()).value().empty());
}

TEST(Tlv, Cp866CoversRussianAndMarksTheRest) {
  const QString russian = QStringLiteral("АБВЯабвпрсяЁё№ Z9");
  EXPECT_EQ(fiscal::fromCp866(fiscal::toCp866(russian)), russian);
  EXPECT_EQ(fiscal::toCp866(QStringLiteral("Ая")).toHex(), "80ef");
  // A character outside CP866 becomes "?".
  EXPECT_EQ(fiscal::toCp866(QStringLiteral("€")), "?");
}

}  // namespace
