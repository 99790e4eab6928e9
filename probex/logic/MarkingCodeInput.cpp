/*
 * Converts the marking-code field between what the user types and what the driver takes. Line
 * breaks are stripped, the visible "<0x1D>" token is swapped with the group-separator character in
 * both directions, and hex text is parsed into bytes. On a bad digit, FeroxError is thrown with
 * its position.
 */
#include "MarkingCodeInput.h"

#include "FeroxError.h"
#include "PageTexts.h"

namespace {

FeroxError badHex(QChar c, qsizetype pos) {
  return FeroxError(
      PageTexts::translate(QStringLiteral("Некорректный HEX: символ \"%1\" в позиции %2")).arg(c).arg(pos + 1));
}

int hexDigit(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

}  // namespace

QString codeFieldText(const QString& text) {
  QString code = text;
  code.remove(u'\r');
  code.remove(u'\n');
  return code;
}

QString withGroupSeparators(const QString& text) {
  QString code = text;
  // The match ignores case, so "<0x1d>" also becomes the separator.
  return code.replace(GroupSeparatorText, QString(QChar(0x1D)), Qt::CaseInsensitive);
}

QString separatorsAsText(const QString& text) {
  QString shown = text;
  return shown.replace(QChar(0x1D), GroupSeparatorText);
}

QByteArray codeHexBytes(const QString& text) {
  QByteArray bytes;
  for (qsizetype pos = 0; pos < text.size();) {
    if (isBlank(text[pos])) {
      ++pos;
      continue;
    }
    const int high = hexDigit(text[pos]);
    if (high < 0)
      throw badHex(text[pos], pos);
    ++pos;
    // A lone digit before a blank or at the end is a byte of that digit's value: "A 1F" gives 0x0A
    // and then 0x1F.
    if (pos == text.size() || isBlank(text[pos])) {
      bytes += char(high);
      continue;
    }
    const int low = hexDigit(text[pos]);
    if (low < 0)
      throw badHex(text[pos], pos);
    // Two digits give high × 16 + low; for example, "1F" gives 1 × 16 + 15 = 31.
    bytes += char(high * 16 + low);
    ++pos;
  }
  return bytes;
}
