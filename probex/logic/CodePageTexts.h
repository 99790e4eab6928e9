#pragma once

#include <QString>
#include <QStringList>

class EightBitCodePage;

// The test texts the printing pages build from character codes.
namespace code_page_texts {

// The code page the register family prints in.
const EightBitCodePage& deviceCodePage();

// "0x%.2x " and the sixteen characters the device's code page has for the bytes row × 16
// to row × 16 + 15, as they are (control characters too): a row of the font test print.
// A byte stands for its character in that code page, never for the Unicode code point of
// the same number, which a windows-1251 device would print as "?" from 0x80 up.
QString fontTestRow(int row);
// The sixteen rows "0x%.2x " and the Unicode code points row × 16 to row × 16 + 15, for a
// memo: the driver's conversion to the device's code page is what the print shows. A memo
// line cannot hold a line break, so LF and CR stand as numeric references "&#N;", which
// the device reads as byte N.
QStringList codePageTable();
// Thirty-two rows "0x%.2x " and the references "&#N;" of eight bytes from row × 8.
QStringList codePageReferences();
// The Armenian block U+0530 to U+058F in twelve rows of eight, each "0x%.4X: " and the
// eight characters.
QStringList armenianText();

// The lines of a memo's text: none for an empty memo, and a final line break starts no
// line of its own.
QStringList memoLines(const QString& text);

}  // namespace code_page_texts
