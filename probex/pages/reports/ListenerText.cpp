/*
 * Turns listener bytes into text, taking bytes from 0x80 up out of code page 866 or 1251, and
 * keeping 866 letters only where 1251 also has them. Line counting treats CR, LF and CRLF each as
 * one line end.
 */
#include "ListenerText.h"

#include <QSet>
#include <QStringDecoder>

#include <cstdint>

namespace {

// The upper halves of both pages, decoded once: the letters of 866 by byte, and the
// characters of 1251 by their Unicode value.
struct CodePages {
  QString cp866Upper;
  QString cp1251Upper;
  QSet<char16_t> inCp1251;
};

// Decodes the 128 bytes 0x80 to 0xFF in order, so a byte's character sits at the byte minus 0x80;
// bytes the page lacks become the replacement character.
QString upperHalf(const char* name) {
  QByteArray bytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) bytes += char(byte);
  QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
  return decoder.decode(bytes);
}

const CodePages& codePages() {
  static const CodePages pages = [] {
    CodePages made{upperHalf("IBM866"), upperHalf("windows-1251"), {}};
    for (const QChar character : made.cp1251Upper)
      if (character != QChar::ReplacementCharacter) made.inCp1251.insert(character.unicode());
    return made;
  }();
  return pages;
}

}  // namespace

QString listenerText(const QByteArray& bytes, bool fromCp866) {
  const CodePages& pages = codePages();
  const QString& upper = fromCp866 ? pages.cp866Upper : pages.cp1251Upper;
  QString text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto code = std::uint8_t(byte);
    if (code < 0x80) {
      text += QChar(code);
      continue;
    }
    const QChar character = upper.at(code - 0x80);
    const bool shown = character != QChar::ReplacementCharacter &&
                       (!fromCp866 || pages.inCp1251.contains(character.unicode()));
    text += shown ? character : QChar('?');
  }
  return text;
}

// Text without a final line end still counts its last line: "a\r\nb" gives 2, "a\n" gives 1, and
// empty text gives 0.
int countLines(const QString& text) {
  int lines = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    ++lines;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  const bool lastLineOpen = !text.isEmpty() && text.back() != '\r' && text.back() != '\n';
  return lines + (lastLineOpen ? 1 : 0);
}
