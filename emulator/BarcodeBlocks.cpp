/*
 * Keeps numbered 64-byte blocks of barcode data and reads a run of them back. load pads a shorter
 * block with zero bytes, so every kept block is full. data joins whole blocks from the first one
 * until enough bytes are gathered, then trims the result to the length asked for.
 */
#include "BarcodeBlocks.h"

bool BarcodeBlocks::load(int number, const QByteArray& block) {
  if (number < 0 || number >= BlockCount || block.isEmpty() || block.size() > BlockSize)
    return false;
  blocks_[std::size_t(number)] = block.leftJustified(BlockSize, '\0');
  return true;
}

std::optional<QByteArray> BarcodeBlocks::data(int first, int length) const {
  if (first < 0 || first >= BlockCount || length < 1 ||
      qint64(first) * BlockSize + length > qint64(BlockCount) * BlockSize)
    return std::nullopt;
  QByteArray bytes;
  for (int number = first; bytes.size() < length; ++number) {
    const auto& block = blocks_[std::size_t(number)];
    if (!block) return std::nullopt;
    bytes.append(*block);
  }
  return bytes.left(length);
}
