/*
 * Packs picture rows into one bit per dot and splits a picture into blocks of rows that fit a
 * command's maximum length. GetLineData packs one row, the rowsPer functions work out how many
 * rows a block takes, and blocks512 uses both to cut the picture.
 */
#include "ImageRows.h"

#include <algorithm>

namespace image_rows {
namespace {

constexpr int ExtendedCommandOverhead = 10;
constexpr int Graphics512CommandOverhead = 12;
constexpr int ExtendedRowBytes = 40;

}  // namespace

// Buffer type 0 has 40-byte rows, and every other type has 64-byte rows.
int rowBytes(int bufferType) { return bufferType == 0 ? 40 : 64; }

QByteArray GetLineData(const RgbPicture& picture, int row, int bufferType, bool limitToPicture) {
  int count = rowBytes(bufferType);
  // For example, a picture 100 dots wide gives (100 + 7) / 8 = 13 bytes. Dots beyond count × 8 are
  // dropped.
  if (limitToPicture) count = std::min(count, (picture.width + 7) / 8);
  QByteArray bytes(count, '\0');
  const int width = std::min(picture.width, count * 8);
  for (int x = 0; x < width; ++x)
    if (picture.dot(x, row) == BlackDot) bytes[x / 8] = char(bytes[x / 8] | (1 << (x % 8)));
  return bytes;
}

std::optional<int> rowsPerExtendedBlock(int maxCommandLength) {
  // For example, a maximum of 250 gives (250 − 10) / 40 = 6 rows. Anything under 50 gives no block
  // at all.
  const int rows = (maxCommandLength - ExtendedCommandOverhead) / ExtendedRowBytes;
  if (rows < 1) return std::nullopt;
  return rows;
}

std::optional<int> rowsPer512Block(int maxCommandLength, int rowLength) {
  if (rowLength < 1) return std::nullopt;
  // For example, 250 with 13-byte rows gives 238 / 13 = 18 rows.
  const int rows = (maxCommandLength - Graphics512CommandOverhead) / rowLength;
  if (rows < 1) return std::nullopt;
  return rows;
}

std::optional<QList<Block512>> blocks512(const RgbPicture& picture, int bufferType, int firstLine,
                                         int maxCommandLength) {
  // An empty picture gives an empty list rather than a failure.
  if (picture.isEmpty()) return QList<Block512>();
  // The row length depends only on the width and the buffer type, so row 0 stands for every row.
  const int rowLength = int(GetLineData(picture, 0, bufferType, true).size());
  const auto perBlock = rowsPer512Block(maxCommandLength, rowLength);
  if (!perBlock) return std::nullopt;
  QList<Block512> blocks;
  for (int start = 0; start < picture.height; start += *perBlock) {
    // The last block takes what is left. Height 40 with 18 rows per block gives blocks of 18, 18
    // and 4, starting at lines firstLine, firstLine + 18 and firstLine + 36.
    Block512 block{firstLine + start, rowLength, std::min(*perBlock, picture.height - start), {}};
    for (int row = start; row < start + block.lineCount; ++row)
      block.data += GetLineData(picture, row, bufferType, true);
    blocks.append(block);
  }
  return blocks;
}

}  // namespace image_rows
