/*
 * Checks the two single-byte code pages in both directions. encode maps each character to one
 * byte, or to '?' where the page lacks it; decode maps each byte to one character; fits says
 * whether a text encodes without loss. The round trip decodes all 256 bytes and encodes each
 * character other than '?' back.
 */
#include "EightBitCodePage.h"

#include <gtest/gtest.h>

namespace {

// One encode case: its label, the page, the UTF-16 input and the exact bytes expected.
struct Case {
  const char* name;
  const EightBitCodePage& page;
  const char16_t* text;
  QByteArray bytes;
};

TEST(EightBitCodePage, EncodesEveryCharacterAsOneByteAndWhatItLacksAsAQuestionMark) {
  const EightBitCodePage& w1251 = EightBitCodePage::windows1251();
  const EightBitCodePage& cp866 = EightBitCodePage::ibm866();
  // The emoji case takes two UTF-16 units, a surrogate pair, yet yields a single '?'.
  const Case cases[] = {
      {"ASCII and control characters pass", w1251, u"A1\r\n\t", "A1\r\n\t"},
      {"1251 letters", w1251, u"АЯаяЁё№", "\xC0\xDF\xE0\xFF\xA8\xB8\xB9"},
      {"866 letters", cp866, u"АЯапряЁё№", "\x80\x9F\xA0\xAF\xE0\xEF\xF0\xF1\xFC"},
      {"a sign 1251 lacks", w1251, u"a\u2603b", "a?b"},
      {"the euro sign 866 lacks", cp866, u"€", "?"},
      {"a character outside the plane is one question mark", w1251, u"x\U0001F600y", "x?y"},
      {"a lone surrogate", w1251, u"\xD800", "?"},
      {"a C1 control character", w1251, u"\u0098", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.page.encode(QStringView(c.text)), c.bytes) << c.name;
}

TEST(EightBitCodePage, DecodesEveryByteToACharacterThatEncodesBack) {
  const EightBitCodePage& w1251 = EightBitCodePage::windows1251();
  const EightBitCodePage& cp866 = EightBitCodePage::ibm866();
  EXPECT_EQ(w1251.decode("\xC0\xFF\xB9"), u"Ая№");
  EXPECT_EQ(cp866.decode("\x80\xEF\xB3"), u"Ая│") << "box drawing is part of 866";
  EXPECT_EQ(w1251.decode("\x97\x98\x99"), u"—?™") << "0x98 is no character of 1251";
  QByteArray every;
  for (int byte = 0; byte <= 0xFF; ++byte) every += char(byte);
  for (const EightBitCodePage* page : {&w1251, &cp866}) {
    const QString text = page->decode(every);
    // One character per byte, undefined bytes included, so text[byte] lines up with its byte.
    ASSERT_EQ(text.size(), 256);
    // '?' is skipped: a byte with no character decodes to '?', which encodes to 0x3F, not back to
    // that byte.
    for (int byte = 0; byte <= 0xFF; ++byte)
      if (text[byte] != u'?') {
        EXPECT_EQ(page->encode(text.mid(byte, 1)), every.mid(byte, 1)) << byte;
      }
  }
}

TEST(EightBitCodePage, FitsOnlyTextItCanWriteWhole) {
  EXPECT_TRUE(EightBitCodePage::windows1251().fits(u"Чек №1\n"));
  EXPECT_FALSE(EightBitCodePage::windows1251().fits(u"Чек ✓"));
  EXPECT_FALSE(EightBitCodePage::ibm866().fits(u"€"));
  // An empty text fits every page.
  EXPECT_TRUE(EightBitCodePage::ibm866().fits(u""));
}

}  // namespace
