#pragma once

#include <QByteArray>

#include <array>
#include <optional>

// The memory two-dimensional barcode data is loaded into before it is printed: 256
// numbered blocks of 64 bytes, kept while the register runs.
class BarcodeBlocks {
 public:
  static constexpr int BlockSize = 64;
  static constexpr int BlockCount = 256;

  // False when the number or the size is out of range.
  bool load(int number, const QByteArray& block);
  // `length` bytes from the start of block `first`; none when they run past the memory
  // or through a block never loaded.
  std::optional<QByteArray> data(int first, int length) const;

 private:
  std::array<std::optional<QByteArray>, BlockCount> blocks_;
};
