#pragma once

#include <QByteArrayView>

#include <chrono>
#include <cstdint>
#include <optional>

// A line of plain bytes, for a transfer that runs outside the framed protocol.
class BytePort {
 public:
  virtual ~BytePort() = default;
  // False when the bytes could not all be written.
  virtual bool write(QByteArrayView bytes) = 0;
  // The next byte, or none when nothing arrived within the timeout or the line is gone.
  virtual std::optional<std::uint8_t> read(std::chrono::milliseconds timeout) = 0;
};
