/*
 * Checks two text helpers of the listener page: countLines, which counts lines ended by CR, LF or
 * CR LF, and listenerText, which reads received bytes as code page 1251 or converts them from 866.
 */
#include "ListenerText.h"

#include <gtest/gtest.h>

namespace {

TEST(ListenerText, CountsLinesEndedByCrLfOrCrLf) {
  const struct {
    const char* text;
    int lines;
  } cases[] = {
      {"", 0},     {"A", 1},       {"A\r\nB", 2}, {"A\r\n", 1}, {"\r\n", 1},
      {"\n\n", 2}, {"A\rB\nC", 3}, {"\r\r\n", 2}, {"\n\r", 2},  {"AB\r\nCD\r\n", 2},
  };
  // A final terminator opens no new line, so "A\r\n" is one line. A lone CR ends a line, so
  // "\r\r\n" is two: the CR, then the CR LF.
  for (const auto& c : cases) EXPECT_EQ(countLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

TEST(ListenerText, BytesAreCodePage1251OrConvertedFrom866) {
  const struct {
    QByteArray bytes;
    bool fromCp866;
    const char* text;
  } cases[] = {
      {"Hello\r\n", true, "Hello\r\n"},
      {"\x8F\xE0\xA8\xA2\xA5\xE2", true, "Привет"},
      {"\xCF\xF0\xE8\xE2\xE5\xF2", false, "Привет"},
      {"\xF0\xF1", true, "Ёё"},
      // Box drawing and most mathematical signs of 866 are missing from 1251.
      {"\xC9\xCD\xBB\xFB", true, "????"},
      {"\xF8", true, "°"},
      {"\xFF", true, "\xC2\xA0"},
      {"\xB9", false, "№"},
  };
  // The bytes are printed in hex on failure because they are not readable as text.
  for (const auto& c : cases)
    EXPECT_EQ(listenerText(c.bytes, c.fromCp866), QString::fromUtf8(c.text))
        << c.bytes.toHex().data();
}

}  // namespace
