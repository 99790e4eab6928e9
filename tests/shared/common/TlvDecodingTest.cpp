/*
 * Tests TLV decoding together with the fiscal tag catalogue. It covers how decodeNested descends
 * into structure tags down to a depth limit and the reason text it gives for malformed input. It
 * also covers the value widths and text lengths TlvWriter takes from catalogue rows, the padding
 * of fixed-length texts, the fiscal sign's two encodings and the catalogue's own ordering and
 * limits. Input is built with TlvWriter and read back with TlvReader, so each case is a round trip
 * through both.
 */
#include "FiscalTagCatalogue.h"
#include "Tlv.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using fiscal::TlvReader;
using fiscal::TlvWriter;

// Wraps the given bytes as one record's value, so cases can nest or break records by hand.
QByteArray record(std::uint16_t tag, const QByteArray& value) {
  return TlvWriter().addBytes(tag, value).bytes();
}

// An item (1059) holding an agent's data (1223), as a receipt carries them.
QByteArray receiptWithAgent() {
  const TlvWriter agent = TlvWriter().add(1073, QStringLiteral("+79001234567"));
  const TlvWriter item = TlvWriter().add(1030, QStringLiteral("Хлеб")).addStructure(1223, agent);
  // Gives a tree of two top records: a byte-valued 1054 and the item, which holds its name and the
  // agent structure with one record.
  return TlvWriter().addNumber(1054, 1).addStructure(1059, item).bytes();
}

TEST(TlvDecoding, StructuresOfTheCatalogueAreDecodedWithTheirNesting) {
  const auto decoded = TlvReader::decodeNested(receiptWithAgent());
  ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
  ASSERT_EQ(decoded.records.size(), 2u);
  // Tag 1054 holds a single byte, so even full decoding leaves it with no children.
  EXPECT_TRUE(decoded.records[0].nested.empty()) << "a byte is no structure";
  const auto& item = decoded.records[1].nested;
  ASSERT_EQ(item.size(), 2u);
  EXPECT_EQ(item[0].text(), u"Хлеб");
  ASSERT_EQ(item[1].nested.size(), 1u);
  EXPECT_EQ(item[1].nested[0].text(), u"+79001234567");
  // decode parses only the top level, so the item's value stays raw bytes and `nested` is empty.
  EXPECT_TRUE(TlvReader::decode(receiptWithAgent()).records[1].nested.empty())
      << "one level leaves the structure's bytes as they are";
}

TEST(TlvDecoding, MalformedInputIsRefusedWithItsReason) {
  QByteArray deep = record(1030, "x");
  // This loop wraps once more than the one below. With a limit of 4, as the expected reason reads,
  // `deep` has five 1059 layers and `deepEnough` has four, one on each side of the limit.
  for (int level = 0; level <= fiscal::MaxTlvNesting; ++level) deep = record(1059, deep);
  QByteArray deepEnough = record(1030, "x");
  for (int level = 0; level < fiscal::MaxTlvNesting; ++level) deepEnough = record(1059, deepEnough);
  struct Case {
    const char* name;
    QByteArray bytes;
    const char16_t* reason;  // empty: the input is whole
  };
  // Reasons are matched as substrings (see the loop), so each holds only the part that pins the
  // fault. For example, record(1030, "ab") is a four-byte header plus two bytes, so the stray byte
  // after it sits at offset 6 with 1 byte left.
  const Case cases[] = {
      {"header cut short", QByteArray::fromHex("1604"), u"обрезана: на смещении 0 осталось 2 байт"},
      {"length beyond the data", QByteArray::fromHex("160405004142"),
       u"Длина тега 1046 (5 байт) больше оставшихся данных (2 байт)"},
      {"a second record cut short", record(1030, "ab") + QByteArray::fromHex("06"),
       u"на смещении 6 осталось 1 байт"},
      {"a structure holding no records", record(1059, QByteArray::fromHex("0604ff")),
       u"В составе тега 1059: Запись TLV обрезана"},
      {"nesting too deep", deep, u"Вложенность структур TLV глубже 4 уровней (тег 1059)"},
      {"nesting as deep as allowed", deepEnough, u""},
      {"a tag the catalogue does not hold stays bytes", record(9999, "\x01\x02"), u""},
      {"nothing at all", QByteArray(), u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case runs through decodeNested, so a fault inside a structure is reported with the
    // outer tag prefixed.
    const auto decoded = TlvReader::decodeNested(c.bytes);
    const QString reason = QString::fromUtf16(c.reason);
    if (reason.isEmpty()) {
      EXPECT_TRUE(decoded.ok()) << decoded.error.toStdString();
      continue;
    }
    EXPECT_TRUE(decoded.error.contains(reason)) << decoded.error.toStdString();
    // A malformed input yields no records at all, not the ones read before the fault.
    EXPECT_TRUE(decoded.records.empty()) << "nothing of a malformed input is taken";
  }
}

TEST(TlvDecoding, WidthsAndLengthsComeFromTheCatalogue) {
  struct Case {
    std::uint16_t tag;
    std::uint64_t value;
    const char* hex;
  };
  // The writer takes each width from the tag's row: one byte for Byte, four for UInt32, and
  // whatever a bit field's row says. A tag with no row gets the fewest bytes: 300 is 0x012c, two
  // bytes, written little-endian as "2c01".
  const Case numbers[] = {
      {1054, 1, "01"},          // Byte
      {1038, 7, "07000000"},    // UInt32
      {1205, 2, "02000000"},    // a bit field of four bytes
      {1062, 1, "01"},          // a bit field of one byte
      {1097, 300, "2c010000"},  // UInt32
      {9999, 300, "2c01"},      // no row: the fewest bytes
  };
  for (const Case& c : numbers) {
    const auto records = TlvReader::parse(TlvWriter().addNumber(c.tag, c.value).bytes());
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->front().value.toHex(), c.hex) << c.tag;
  }
  // Three hundred Cyrillic letters are 300 bytes in CP866, more than either row allows. So 1030 is
  // cut to 128 bytes and 1021 to 64, while 9999 has no row and keeps all 300.
  const QString longName(300, u'Я');
  const auto texts = TlvReader::parse(
      TlvWriter().add(1030, longName).add(1021, longName).add(9999, longName).bytes());
  ASSERT_TRUE(texts.has_value());
  EXPECT_EQ((*texts)[0].value.size(), 128) << "an item's name";
  EXPECT_EQ((*texts)[1].value.size(), 64) << "the cashier";
  EXPECT_EQ((*texts)[2].value.size(), 300) << "no row: as long as given";
  // Value 1500 with 3 decimal places reads back as 1.500.
  const auto quantity = TlvReader::parse(TlvWriter().addFvln(1023, 1500, 3).bytes());
  EXPECT_EQ(quantity->front().fvlnText(), u"1.500");
}

// Fixed-length texts are written at their length and read back as given; the fiscal sign
// is six bytes, the number in the last four, and a four-byte sign of older documents reads.
TEST(TlvWriter, PadsFixedLengthTextsAndWritesTheSignInSixBytes) {
  using fiscal::TlvReader;
  using fiscal::TlvWriter;
  const auto records = TlvReader::parse(TlvWriter()
                                            .add(1018, QStringLiteral("1234567894"))
                                            .add(1037, QStringLiteral("0000000001012345"))
                                            .add(1048, QStringLiteral("ООО  "))
                                            .bytes());
  ASSERT_TRUE(records);
  // Tag 1018 is padded with spaces to 12 bytes, and text() trims them again. Tag 1037 is padded
  // the same way, to 20 bytes.
  EXPECT_EQ(records->at(0).value, QByteArray("1234567894  "));
  EXPECT_EQ(records->at(0).text(), u"1234567894");
  EXPECT_EQ(records->at(1).value.size(), 20);
  EXPECT_EQ(records->at(1).text(), u"0000000001012345");
  EXPECT_EQ(records->at(2).text(), u"ООО  ") << "other texts keep their spaces";
  EXPECT_EQ(fiscal::paddedText(1228, QStringLiteral("7701234567890")), "7701234567890")
      << "a longer value is left for the checks to refuse";

  // The six-byte form is big-endian with two leading zero bytes. The four-byte form of older
  // documents is read little-endian, so "0d0c0b8a" gives the same number.
  const QByteArray sign = fiscal::fiscalSignValue(0x8A0B0C0D);
  EXPECT_EQ(sign, QByteArray::fromHex("00008a0b0c0d"));
  EXPECT_EQ(fiscal::fiscalSignOf(sign), 0x8A0B0C0Du);
  EXPECT_EQ(fiscal::fiscalSignOf(QByteArray::fromHex("0d0c0b8a")), 0x8A0B0C0Du);
}

TEST(FiscalTagCatalogue, IsOneRowPerTagInOrderWithSoundLimits) {
  std::set<std::uint16_t> seen;
  std::uint16_t previous = 0;
  for (const fiscal::FiscalTag& tag : fiscal::fiscalTags()) {
    SCOPED_TRACE(tag.number);
    // A strictly rising number proves both the sort order that lookup depends on and that no tag
    // has two rows.
    EXPECT_GT(tag.number, previous) << "in tag order, once each";
    previous = tag.number;
    EXPECT_FALSE(QString::fromUtf16(tag.name).isEmpty());
    EXPECT_LE(tag.minLength, tag.maxLength);
    EXPECT_LE(tag.maxLength, fiscal::MaxTlvValueSize);
    // The lookup must return the row itself, not a copy with the same contents.
    EXPECT_EQ(fiscal::findFiscalTag(tag.number), &tag);
    if (tag.padded) {
      EXPECT_EQ(tag.type, TagValueType::String);
      EXPECT_EQ(tag.minLength, tag.maxLength);
    }
  }
  EXPECT_EQ(fiscal::findFiscalTag(999), nullptr);
  EXPECT_EQ(fiscal::findFiscalTag(1018)->type, TagValueType::String);
  EXPECT_EQ(QString::fromUtf16(fiscal::findFiscalTag(1018)->name), u"ИНН пользователя");
  // The value types keep the numbers the driver's TagType gives them.
  EXPECT_EQ(int(TagValueType::UnixTime), 6);
  // These match the journals in TDriverTest, where AddTagUnixTime writes TagType=6.
  EXPECT_EQ(int(TagValueType::Stlv), 8);
  EXPECT_EQ(int(TagValueType::FvlnListed), 11);
}

}  // namespace
