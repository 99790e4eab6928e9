#pragma once

#include <QString>
#include <QStringList>

class EightBitCodePage;

// The test texts the printing pages build from byte values. A byte stands for the
// character it has in the device's 8-bit code page, never for the Unicode code point of
// the same number, which a windows-1251 device would print as "?" from 0x80 up.
namespace code_page_texts {

// The code page the register family prints in.
const EightBitCodePage& deviceCodePage();

// "0x%.2x " and the sixteen characters of the bytes row × 16 to row × 16 + 15, as they are
// (control characters too): a row of the font test print.
QString fontTestRow(int row);
// The sixteen rows of the code page for a memo. A memo line cannot hold a line break, so
// the control bytes stand as numeric references "&#N;", which the device reads as byte N.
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
