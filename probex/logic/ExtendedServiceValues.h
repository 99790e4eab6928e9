#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// What the extended service page writes and shows, computed without a window.

// One integer for row 1 of a device table.
struct TableWrite {
  int table;
  int field;
  int value;
  bool operator==(const TableWrite&) const = default;
};

// The two print forms: the receipt layout, the document template, the forms of receipts
// and reports, and the fonts of the document elements, in the order they are written.
enum class PrintForm { Classic, Compact };
std::vector<TableWrite> printFormWrites(PrintForm form);

// The storage's ОСУ support status (FNOSUSupportStatus) as the page shows it.
QString OsuSupportValueToString(int value);

// The upgrade board's firmware version from the raw answer: the command's two code bytes
// and the error byte dropped, the rest windows-1251 text with the blanks at both ends
// trimmed. Empty when the answer carries nothing after them.
QString boardVersionFromAnswer(const QByteArray& answer);
