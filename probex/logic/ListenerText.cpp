/*
 * Turns received bytes into listener text, either decoded straight as code page 1251 or first read
 * as code page 866, and counts the lines of the result.
 */
#include "ListenerText.h"

#include "EightBitCodePage.h"

QString listenerText(const QByteArray& bytes, bool fromCp866) {
  const EightBitCodePage& shown = EightBitCodePage::windows1251();
  if (!fromCp866) return shown.decode(bytes);
  // Round trip through 1251: the letters both pages have stay, the rest becomes '?'.
  return shown.decode(shown.encode(EightBitCodePage::ibm866().decode(bytes)));
}

int countLines(const QString& text) {
  int lines = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    ++lines;
    // A CR followed by LF is one ending, so "a\r\nb" counts the CR once, skips the LF, and then
    // adds the open last line: 2 lines, not 3.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  const bool lastLineOpen = !text.isEmpty() && text.back() != '\r' && text.back() != '\n';
  return lines + (lastLineOpen ? 1 : 0);
}
