/*
 * Tests the GS1 parser in three ways. parse_gs1 must classify a byte string and fill a
 * TMarkingDesc with flags, offsets and sizes. A sweep over every prefix of a long code checks
 * which results a cut-off code may give. GetGTIN must pull the GTIN out of a QString code and
 * refuse characters beyond ASCII. Expected descriptions start from a default TMarkingDesc, so
 * every field a case does not set must come back cleared.
 */
#include "FeroxError.h"
#include "Gs1Parser.h"
#include "MarkingCodeInput.h"

#include <gtest/gtest.h>

namespace {

const QByteArray GS("\x1D");
const QByteArray Gtin = "04601234567893";
// Offsets below point two bytes before a value's first byte. Here AI 21 sits at 16 with its value
// at 18, the separator at 27, AI 91 at 28 and AI 92 at 35.
const QByteArray Km88 = "01" + Gtin + "21" + "ABC123def" + GS + "91" + "EE06" + GS + "92" + QByteArray(88, 'A');
const QByteArray Km44 = "01" + Gtin + "21" + "ABCDEFG" + GS + "93" + "dGVz";
// Fourteen digits, then fixed-width parts with no AIs or separators, which the case below expects
// to be flagged as crypto tobacco.
const QByteArray Tobacco = "04606203098187" "o&zWeII" "AAAA" "dGVz";

struct ParseCase {
  const char* what;
  QByteArray code;
  int result;
  int type;
  // The fields a case is about; the others are checked to be as cleared.
  TMarkingDesc expected;
};

// Runs a field-setting lambda on a default-constructed description, so every field the lambda does
// not name keeps its default.
TMarkingDesc described(auto fill) {
  TMarkingDesc desc;
  fill(desc);
  return desc;
}

TEST(Gs1ParserTest, ClassifiesAndLocatesThePartsOfACode) {
  const ParseCase cases[] = {
      {"EAN-8", "46076013", Gs1Ok, Ean8Code, {}},
      {"EAN-13", "4607601300017", Gs1Ok, Ean13Code, {}},
      {"ITF-14", "14607601300014", Gs1Ok, Itf14Code, {}},
      {"fur", "RU-430302-ABC1234567", Gs1Ok, FurCode, {}},
      {"fur without dashes", "RU4303020ABC12345678", Gs1BadFurCode, 0, {}},
      {"tobacco", Tobacco, Gs1Ok, Gs1DataMatrixCode, described([](auto& d) { d.is_crypto_tobacco = true; })},
      {"KM-88 stops at 92", Km88, Gs1Ok, Gs1DataMatrixCode, described([](auto& d) {
         d.is_gtin_present = d.is_serial_present = d.is_crypto_asymmetric = true;
         d.serial_offset = 16;
         d.serial_size = 9;
         d.kpkiz_id_offset = 28;
         d.kpkiz_sign_offset = 35;
       })},
      {"KM-44 stops at 93", Km44 + GS + "garbage(", Gs1Ok, Gs1DataMatrixCode, described([](auto& d) {
         // The separator after the 93 value and the unparsable tail are never reached, because AI
         // 93 ends the parse with Gs1Ok. Its value starts at 28, two past the recorded offset 26.
         d.is_gtin_present = d.is_serial_present = d.is_crypto_symmetric = true;
         d.serial_offset = 16;
         d.serial_size = 7;
         d.kpkiz_id_offset = 26;
       })},
      {"AI 17 takes 6 without a separator", "01" + Gtin + "17" + "250101" + "21ABCD", Gs1Ok, Gs1DataMatrixCode,
       described([](auto& d) {
         // AI 17 has a fixed six-digit value, so AI 21 follows with no separator at 16 + 2 + 6 =
         // 24.
         d.is_gtin_present = d.is_expdate_present = d.is_serial_present = true;
         d.expdate_offset = 16;
         d.serial_offset = 24;
         d.serial_size = 4;
       })},
      {"SSCC and a serial at the end", "00" + QByteArray(18, '1') + "21AB", Gs1Ok, Gs1DataMatrixCode,
       described([](auto& d) {
         d.is_sscc_present = d.is_serial_present = true;
         d.serial_offset = 20;
         d.serial_size = 2;
       })},
      {"four-digit AI 8005", "01" + Gtin + "8005" + "123456" + "21XYZ", Gs1Ok, Gs1DataMatrixCode,
       described([](auto& d) {
         d.is_gtin_present = d.is_serial_present = true;
         // The two-byte rule holds for a four-digit AI too. 8005 starts at 16 and its value at 20,
         // so the recorded offset is 18, not the AI's own position.
         d.up_offset = 18;
         d.up_size = 6;
         d.serial_offset = 26;
         d.serial_size = 3;
       })},
      {"three-digit AI", "01" + Gtin + "240" + "ABC", Gs1Ok, Gs1DataMatrixCode,
       described([](auto& d) { d.is_gtin_present = true; })},
      {"AIs in parentheses", "(01)" + Gtin + "(21)ABC", Gs1UnknownAi, Gs1DataMatrixCode, {}},
      {"unknown AI", "01" + Gtin + "99x", Gs1UnknownAi, Gs1DataMatrixCode,
       described([](auto& d) { d.is_gtin_present = true; })},
      {"non-ASCII byte for an AI", "01" + Gtin + "\xC3\xA9" "1", Gs1UnknownAi, Gs1DataMatrixCode,
       described([](auto& d) { d.is_gtin_present = true; })},
      {"separator right after AI 10", "01" + Gtin + "10" + GS + "21ABC", Gs1EmptyValue, Gs1DataMatrixCode,
       described([](auto& d) { d.is_gtin_present = true; })},
      {"fixed value cut short", "01046012345", Gs1Truncated, Gs1DataMatrixCode,
       described([](auto& d) { d.is_gtin_present = true; })},
      {"fixed AI 11 cut short", "01" + Gtin + "11" + "2501", Gs1Truncated, Gs1DataMatrixCode,
       described([](auto& d) { d.is_gtin_present = true; })},
      {"AI cut short", "01" + Gtin + "0", Gs1Truncated, Gs1DataMatrixCode,
       described([](auto& d) { d.is_gtin_present = true; })},
      {"variable AI with no value at the end", "01" + Gtin + "21", Gs1Truncated, Gs1DataMatrixCode,
       described([](auto& d) {
         // A variable AI with nothing after it is still flagged with its offset, but its size
         // stays 0 and the result is Gs1Truncated.
         d.is_gtin_present = d.is_serial_present = true;
         d.serial_offset = 16;
       })},
      {"empty", "", Gs1Truncated, Gs1DataMatrixCode, {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    TMarkingDesc desc;
    desc.serial_size = 999;  // parse_gs1 clears what it was given
    EXPECT_EQ(parse_gs1(c.code, desc), c.result);
    TMarkingDesc expected = c.expected;
    expected.marking_code_type = std::uint16_t(c.type);
    // Compares the two descriptions byte for byte as spaced hex, so a stray field set anywhere
    // fails the case and the failure shows which bytes differ.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&desc), sizeof desc).toHex(' '),
              QByteArray(reinterpret_cast<const char*>(&expected), sizeof expected).toHex(' '));
  }
}

TEST(Gs1ParserTest, NeverReadsPastTheEndOfAShortCode) {
  // Every prefix of a valid code is parsed from a copy of exactly its own length, so a
  // read past its end is caught by the sanitizers.
  for (qsizetype length = 0; length <= Km88.size(); ++length) {
    const QByteArray prefix = Km88.left(length);
    TMarkingDesc desc;
    // The view spans only the prefix's own bytes, so the terminator QByteArray keeps after them
    // lies outside what parse_gs1 is given.
    const int result = parse_gs1(QByteArrayView(prefix.constData(), length), desc);
    EXPECT_TRUE(result == Gs1Ok || result == Gs1Truncated || result == Gs1BadFurCode) << length;
  }
}

// GetGTIN takes the fourteen digits after AI 01, the first fourteen of a tobacco code, or fourteen
// digits of an SSCC. It returns an empty string when there is none or the code does not parse. The
// second row turns its textual <0x1d> into separators before the call.
TEST(Gs1ParserTest, TheGtinComesFromItsAiOrFromTheHeadOfATobaccoCode) {
  const struct {
    const char* what;
    QString code;
    QString gtin;
  } cases[] = {
      {"KM-88", QString::fromLatin1(Km88), "04601234567893"},
      {"KM-44 typed with the separator as text", withGroupSeparators("0104601234567893215ABCDE<0x1d>93dGVz"),
       "04601234567893"},
      {"tobacco", QString::fromLatin1(Tobacco), "04606203098187"},
      {"SSCC", "00" + QString(18, u'7') + "21AB", "77777777777777"},
      {"no GTIN or SSCC", "21ABCDEFGHI", ""},
      {"EAN-13", "4607601300017", ""},
      {"seven characters", "0104601", ""},
      {"fixed value cut short", "01046012345", ""},
      {"does not parse", "(01)04601234567893", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GetGTIN(c.code), c.gtin);
  }
}

// FeroxError is thrown whether the wide character would sit in the GTIN or only in the serial, as
// the Cyrillic second code shows.
TEST(Gs1ParserTest, TheGtinOfACodeWithCharactersBeyondAsciiIsRefused) {
  // U+0130 has the low byte of "0": taking low bytes would read a GTIN that is not there.
  for (const QString& code : {"01" + QString(QChar(0x0130)) + "4601234567893215ABC", QString("0104601234567893" "21АБВ")})
    EXPECT_THROW(GetGTIN(code), FeroxError) << code.toStdString();
}

}  // namespace
