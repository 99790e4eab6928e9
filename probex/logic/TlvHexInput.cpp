/*
 * Parses the typed hex into bytes, then checks through fiscal::TlvReader::decodeNested that they
 * form whole TLV records. It throws FeroxError at the first problem. The bytes returned are
 * exactly the ones parsed.
 */
#include "TlvHexInput.h"

#include "FeroxError.h"
#include "Tlv.h"

namespace {

int digitValue(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  const QChar lower = c.toLower();
  if (lower >= u'a' && lower <= u'f') return lower.unicode() - u'a' + 10;
  return -1;
}

[[noreturn]] void refuseAt(QStringView text, qsizetype at) {
  throw FeroxError(QStringLiteral("Неверные данные TLV (HEX) в позиции %1: \"%2\"")
                       .arg(at + 1)
                       .arg(text.mid(at, 2).toString()));
}

QByteArray bytesOf(QStringView text) {
  QByteArray bytes;
  qsizetype i = 0;
  while (i < text.size()) {
    if (text[i].isSpace()) {
      ++i;
      continue;
    }
    // A lone digit at the end is refused at its own position: "0A 1" fails at position 4.
    if (i + 1 >= text.size()) refuseAt(text, i);
    const int high = digitValue(text[i]);
    const int low = digitValue(text[i + 1]);
    // Blanks are skipped only between pairs: "0 A" fails at position 1, because the blank after 0
    // is no digit.
    if (high < 0 || low < 0) refuseAt(text, i);
    bytes.append(char(high * 16 + low));
    i += 2;
  }
  return bytes;
}

}  // namespace

QByteArray tlvFromHexText(QStringView text) {
  const QByteArray bytes = bytesOf(text);
  if (bytes.isEmpty()) throw FeroxError(QStringLiteral("Нет данных TLV для передачи"));
  const fiscal::TlvDecoding decoded = fiscal::TlvReader::decodeNested(bytes);
  if (!decoded.ok())
    throw FeroxError(QStringLiteral("Данные TLV неполны или неверны: %1").arg(decoded.error));
  return bytes;
}
