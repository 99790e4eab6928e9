#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

struct Device;

// The register's memories a service engineer can read out block by block (DampRequest,
// GetData, InterruptDataStream), by the device code the driver names them with:
//
//   3  the clock: year (two bytes, low first), month, day, hour, minute, second
//   4  the non-volatile memory: every settings table field in table, row, field order, a
//      number as its width in bytes (low first), a text in the code page padded with
//      zero bytes to its size
//   6  the program memory: the firmware image, the same for every register of a model
//      and software build, so it can be compared with a reference file
//
// Other codes name parts this register does not have.
namespace dump_memories {

constexpr int BlockSize = 32;

// The memory's contents as they are now; none for a code the register lacks.
std::optional<QByteArray> image(const Device& device, std::int32_t deviceCode);

}  // namespace dump_memories

// The one stream of blocks the register sends at a time: opened by DampRequest, read
// block by block by GetData, ended by its last block or by InterruptDataStream. A new
// request replaces a stream left open. It lives in the register's working memory only:
// a restart ends it.
struct DumpStream {
  QByteArray image;
  int blockCount = 0;
  int nextBlock = 0;  // from 1; 0 while no stream is open

  bool open() const { return nextBlock > 0; }
  void close() { *this = {}; }
};
