/*
 * Decodes and encodes the one-byte TCP port code with plain integer arithmetic.
 */
#include "TcpPortCode.h"

std::int32_t DecodeTCPPort(std::int32_t code) {
  const std::int32_t byte = code & 0xFF;
  return (byte >> 4) * 4096 + 48 + (byte & 0x0F);
}

std::int32_t EncodeTCPPort(std::int32_t port) { return (port / 4096) * 16 + port % 16; }
