/*
 * Builds the text rows the code page pages show, each starting with a hexadecimal label of its
 * first code. The rows come from three sources: bytes decoded through the device's Windows-1251
 * table, raw code points 0 to 255, or numeric references "&#N;". A separate helper turns memo text
 * into lines.
 */
#include "CodePageTexts.h"

#include "EightBitCodePage.h"

namespace code_page_texts {
namespace {

constexpr int RowLength = 16;
constexpr int ReferenceRowLength = 8;
constexpr int ArmenianFirst = 0x0530;
constexpr int ArmenianRows = 12;
constexpr int ArmenianRowLength = 8;

// 32 gives "0x20 ", with lower-case hex digits and a trailing space.
QString byteLabel(int value) { return QStringLiteral("0x%1 ").arg(value, 2, 16, QLatin1Char('0')); }

QString reference(int byte) { return QStringLiteral("&#%1;").arg(byte); }

// A memo line cannot hold a line break.
bool breaksLine(int code) { return code == '\n' || code == '\r'; }

}  // namespace

const EightBitCodePage& deviceCodePage() { return EightBitCodePage::windows1251(); }

QString fontTestRow(int row) {
  QByteArray bytes;
  // Bytes 128 to 255 keep their value when cast to char and are decoded as Windows-1251; row 15
  // covers 0xF0 to 0xFF.
  for (int byte = row * RowLength; byte < (row + 1) * RowLength; ++byte) bytes += char(byte);
  return byteLabel(row * RowLength) + deviceCodePage().decode(bytes);
}

// Each character is QChar(code), the Unicode code point 0 to 255, not the device decoding. Codes
// 10 and 13 appear as "&#10;" and "&#13;".
QStringList codePageTable() {
  QStringList rows;
  for (int row = 0; row < 256 / RowLength; ++row) {
    QString line = byteLabel(row * RowLength);
    for (int code = row * RowLength; code < (row + 1) * RowLength; ++code)
      line += breaksLine(code) ? reference(code) : QString(QChar(code));
    rows << line;
  }
  return rows;
}

// 32 rows of 8 references: row 1 reads "0x08 &#8;&#9;…&#15;".
QStringList codePageReferences() {
  QStringList rows;
  for (int row = 0; row < 256 / ReferenceRowLength; ++row) {
    QString line = byteLabel(row * ReferenceRowLength);
    for (int byte = row * ReferenceRowLength; byte < (row + 1) * ReferenceRowLength; ++byte)
      line += reference(byte);
    rows << line;
  }
  return rows;
}

// 12 rows of 8 code points cover U+0530 to U+058F. The "0x" prefix is added outside toUpper so
// that it does not become "0X", as in "0x0530: ".
QStringList armenianText() {
  QStringList rows;
  for (int row = 0; row < ArmenianRows; ++row) {
    const int first = ArmenianFirst + row * ArmenianRowLength;
    QString line =
        QStringLiteral("0x") + QStringLiteral("%1: ").arg(first, 4, 16, QLatin1Char('0')).toUpper();
    for (int code = first; code < first + ArmenianRowLength; ++code) line += QChar(code);
    rows << line;
  }
  return rows;
}

QStringList memoLines(const QString& text) {
  // "a\nb\n" gives ["a", "b"], "a\n\n" gives ["a", ""], and an empty text gives an empty list.
  QStringList lines = text.split(u'\n');
  // A memo's last line break ends its last line; it starts no new one.
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace code_page_texts
