/*
 * Converts bytes to hex text and back with one writer and two readers. The lenient reader keeps
 * what it read up to the first bad group. The strict reader refuses the whole text and reports a
 * position counted from 1. Both readers take digit values from hexDigitValue.
 */
#include "HexText.h"

namespace {

// Gives 0 to 15 for 0–9, A–F and a–f, and -1 for any other character, so callers test for a
// negative value.
int hexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return -1;
}

// The value of one collected group of one or two digits, or -1.
int groupValue(const QChar* group, int length) {
  int value = 0;
  for (int i = 0; i < length; ++i) {
    const int digit = hexDigitValue(group[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

QString bytesToHexText(const QByteArray& bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  QString text;
  text.reserve(bytes.size() * 3);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += QLatin1Char(' ');
    const auto byte = static_cast<unsigned char>(bytes[i]);
    text += QLatin1Char(digits[byte >> 4]);
    text += QLatin1Char(digits[byte & 0x0F]);
  }
  return text;
}

QByteArray hexTextToBytes(QStringView text) {
  QByteArray bytes;
  QChar group[2];
  int collected = 0;
  // collected is reset before the value is tested, so a bad group is dropped and the caller
  // returns the bytes read so far.
  auto flush = [&]() {
    const int value = groupValue(group, collected);
    collected = 0;
    if (value < 0) return false;
    bytes.append(char(value));
    return true;
  };
  for (const QChar c : text) {
    if (c == u' ') {
      // A space after one digit closes a one-digit byte: "5 0A" gives 05 0A. A space with nothing
      // collected is skipped.
      if (collected == 1 && !flush()) return bytes;
      continue;
    }
    group[collected++] = c;
    if (collected == 2 && !flush()) return bytes;
  }
  if (collected == 1) flush();
  return bytes;
}

namespace {

bool isHexBlank(QChar c) { return c == u' ' || c == u'\t'; }

StrictHex refusedHex(const QString& error) { return {{}, error}; }

}  // namespace

StrictHex parseHexStrict(QStringView text) {
  QByteArray bytes;
  qsizetype i = 0;
  while (i < text.size()) {
    if (isHexBlank(text[i])) {
      ++i;
      continue;
    }
    const int high = hexDigitValue(text[i]);
    if (high < 0)
      return refusedHex(QStringLiteral("Недопустимый символ \"%1\" в позиции %2")
                            .arg(text[i]).arg(i + 1));
    // A digit followed by a blank or by the end of the text is half a byte; reported positions
    // count from 1, hence i + 1.
    if (i + 1 >= text.size() || isHexBlank(text[i + 1]))
      return refusedHex(QStringLiteral("Неполный байт в позиции %1: нужны две цифры").arg(i + 1));
    const int low = hexDigitValue(text[i + 1]);
    if (low < 0)
      return refusedHex(QStringLiteral("Недопустимый символ \"%1\" в позиции %2")
                            .arg(text[i + 1]).arg(i + 2));
    bytes.append(char(high * 16 + low));
    i += 2;
  }
  if (bytes.isEmpty()) return refusedHex(QStringLiteral("Не задано ни одного байта"));
  return {bytes, {}};
}
