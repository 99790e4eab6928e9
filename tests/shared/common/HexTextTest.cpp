/*
 * Checks the writer and both hex readers. bytesToHexText writes upper-case pairs separated by
 * single blanks. hexTextToBytes reads leniently and keeps what it parsed before the first bad
 * group. parseHexStrict refuses the whole input and reports a reason with a one-based position, as
 * in "1G", where 'G' is at 2.
 */
#include "HexText.h"

#include <gtest/gtest.h>

namespace {

TEST(HexText, WritesUpperCasePairsSeparatedBySingleBlanks) {
  EXPECT_EQ(bytesToHexText(QByteArray("\x02\x05\x10\x1e", 4)), "02 05 10 1E");
  EXPECT_EQ(bytesToHexText(QByteArray("\xff\x00", 2)), "FF 00");
  EXPECT_EQ(bytesToHexText({}), "");
}

struct HexParseCase {
  const char* text;
  QByteArray bytes;
};

// Lenient reading: a one-digit group is one byte, a longer run splits into pairs from the left
// ("123" gives 12 03), and a bad group drops it and all that follows, so "G1 00" gives nothing.
const HexParseCase hexParseCases[] = {
    {"10 1E", QByteArray("\x10\x1e", 2)},
    {"10 1E 0", QByteArray("\x10\x1e\x00", 3)},
    {"10 ZZ 1E", QByteArray("\x10", 1)},
    {"101E", QByteArray("\x10\x1e", 2)},
    {"ab cD", QByteArray("\xab\xcd", 2)},
    {"  1  2 ", QByteArray("\x01\x02", 2)},
    {"1 2 3", QByteArray("\x01\x02\x03", 3)},
    {"F", QByteArray("\x0f", 1)},
    {"", QByteArray()},
    {"   ", QByteArray()},
    {"G1 00", QByteArray()},
    {"12\t34", QByteArray("\x12", 1)},
    {"12 3", QByteArray("\x12\x03", 2)},
    {"123", QByteArray("\x12\x03", 2)},
    {"12 Ж", QByteArray("\x12", 1)},
};

TEST(HexText, ReadsLenientlyAndStopsAtTheFirstBadGroup) {
  for (const HexParseCase& c : hexParseCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(hexTextToBytes(QString::fromUtf8(c.text)), c.bytes);
  }
}

// All 256 byte values go through the writer and the reader unchanged.
TEST(HexText, RoundTripsEveryByte) {
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(char(i));
  EXPECT_EQ(hexTextToBytes(bytesToHexText(all)), all);
}

}  // namespace

namespace {

struct StrictCase {
  const char* text;
  QByteArray bytes;
  const char* error;
};

// Strict reading: blanks and tabs both separate, but a lone digit fails instead of becoming a
// byte, and on any error bytes stay empty; an empty error means success.
const StrictCase strictCases[] = {
    {"13 01 00 00 00", QByteArray("\x13\x01\x00\x00\x00", 5), ""},
    {"1301", QByteArray("\x13\x01", 2), ""},
    {" ab\tCD  ", QByteArray("\xab\xcd", 2), ""},
    {"", {}, "Не задано ни одного байта"},
    {"   ", {}, "Не задано ни одного байта"},
    {"13 0", {}, "Неполный байт в позиции 4: нужны две цифры"},
    {"1 2", {}, "Неполный байт в позиции 1: нужны две цифры"},
    {"123", {}, "Неполный байт в позиции 3: нужны две цифры"},
    {"13 ZZ", {}, "Недопустимый символ \"Z\" в позиции 4"},
    {"1G", {}, "Недопустимый символ \"G\" в позиции 2"},
    {"12,34", {}, "Недопустимый символ \",\" в позиции 3"},
    {"12 Ж1", {}, "Недопустимый символ \"Ж\" в позиции 4"},
    {"0x12", {}, "Недопустимый символ \"x\" в позиции 2"},
};

TEST(HexText, ReadsTypedHexStrictlyAndSaysWhereItFails) {
  for (const StrictCase& c : strictCases) {
    SCOPED_TRACE(c.text);
    const StrictHex parsed = parseHexStrict(QString::fromUtf8(c.text));
    EXPECT_EQ(parsed.bytes, c.bytes);
    EXPECT_EQ(parsed.error, QString::fromUtf8(c.error));
  }
}

}  // namespace
