#pragma once

#include <QByteArray>
#include <QString>

// What the listener page makes of the bytes that arrive.

// The bytes as 8-bit text of code page 1251; with fromCp866, the bytes are code page 866
// first and become the same letters of code page 1251, and a character that page lacks
// (box drawing, among others) becomes '?'.
QString listenerText(const QByteArray& bytes, bool fromCp866);

// The number of lines of a text: CR, LF or CR LF end a line, a last line without an
// ending counts too, and an empty text has none.
int countLines(const QString& text);
