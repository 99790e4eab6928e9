#pragma once

#include <QByteArrayView>

#include <cstdint>

// The standard CRC-32: reflected polynomial EDB88320, initial value FFFFFFFF, the result
// complemented. `crc32Update` continues a running value, so a checksum can skip ranges.
constexpr std::uint32_t crc32Update(std::uint32_t running, QByteArrayView bytes) {
  for (const char byte : bytes) {
    running ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit)
      running = (running & 1U) ? (running >> 1) ^ 0xEDB88320U : running >> 1;
  }
  return running;
}

constexpr std::uint32_t crc32Begin() { return 0xFFFFFFFFU; }
constexpr std::uint32_t crc32End(std::uint32_t running) { return ~running; }

constexpr std::uint32_t crc32(QByteArrayView bytes) { return crc32End(crc32Update(crc32Begin(), bytes)); }
