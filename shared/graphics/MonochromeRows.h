#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// Printer rows: one bit per dot, byte k covering dots 8k to 8k + 7 from the left, the
// least significant bit the leftmost dot, a set bit black.
namespace printer_rows {

// Row `row` of a picture as `byteCount` bytes; dots right of the picture are white, and
// only pure black (colour 0) dots are set.
QByteArray rowOf(const QImage& picture, int row, int byteCount);

// The rows as a one-bit picture `widthDots` wide; a shorter row is white to its end.
QImage pictureOf(const QList<QByteArray>& rows, int widthDots);

// The same row with the dots of each byte in the opposite order (most significant bit
// leftmost), as a printer that takes its bytes that way wants them.
QByteArray swapBitOrder(const QByteArray& row);

}  // namespace printer_rows
