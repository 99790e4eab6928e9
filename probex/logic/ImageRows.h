#pragma once

#include "RgbPicture.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Printer rows from a picture and how they are cut into load commands. A row is one bit
// per dot, byte k covering dots 8k to 8k + 7, the least significant bit leftmost, a set
// bit black.
namespace image_rows {

// Buffer types of the image page: 0 the 320-dot extended memory, any other the 512-dot one.
int rowBytes(int bufferType);

// Row `row` (from 0) of the picture: 40 or 64 bytes by the buffer type, fewer for a
// narrower picture when `limitToPicture` is on. Only pure black dots are set.
QByteArray GetLineData(const RgbPicture& picture, int row, int bufferType, bool limitToPicture);

// Rows of 40 bytes one extended load command carries: none when the device's greatest
// command cannot carry a single row.
std::optional<int> rowsPerExtendedBlock(int maxCommandLength);
// Rows of `rowLength` bytes one 512-dot load command carries: none when not even one fits.
std::optional<int> rowsPer512Block(int maxCommandLength, int rowLength);

struct Block512 {
  int firstLineNumber;  // the device row of the block's first row
  int lineLength;       // bytes a row
  int lineCount;
  QByteArray data;  // the rows, one after another
};

// The picture as 512-dot load commands, rows from device row `firstLine`; none when a
// command cannot carry one row.
std::optional<QList<Block512>> blocks512(const RgbPicture& picture, int bufferType, int firstLine,
                                         int maxCommandLength);

}  // namespace image_rows
