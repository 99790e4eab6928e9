/*
 * Builds and checks single XMODEM-CRC blocks; encodeBlock and decodeBlock share crc16 over the 128
 * padded data bytes.
 */
#include "XmodemBlock.h"

namespace xmodem {

std::uint16_t crc16(QByteArrayView bytes) {
  std::uint16_t crc = 0;
  for (const char byte : bytes) {
    // Each byte enters the high half of the register and is shifted out bit by bit, feeding back
    // the polynomial whenever the top bit falls off.
    crc ^= std::uint16_t(std::uint8_t(byte) << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
  }
  return crc;
}

QByteArray encodeBlock(std::uint8_t number, QByteArrayView data) {
  Q_ASSERT(data.size() <= DataSize);
  QByteArray padded = data.toByteArray();
  // For 100 bytes of data, 28 SUB bytes fill the block to 128.
  padded.append(DataSize - padded.size(), char(SUB));
  const std::uint16_t crc = crc16(padded);
  QByteArray block;
  block.reserve(BlockSize);
  // Block 1 is sent as 01 01 FE.
  block.append(char(SOH)).append(char(number)).append(char(0xFF - number));
  block.append(padded);
  block.append(char(crc >> 8)).append(char(crc & 0xFF));
  return block;
}

std::variant<Block, QString> decodeBlock(QByteArrayView bytes) {
  if (bytes.size() != BlockSize)
    return QStringLiteral("блок XMODEM длиной %1 байт вместо %2").arg(bytes.size()).arg(BlockSize);
  if (std::uint8_t(bytes[0]) != SOH) return QStringLiteral("блок XMODEM не начинается с SOH");
  const auto number = std::uint8_t(bytes[1]);
  if (std::uint8_t(bytes[2]) != std::uint8_t(0xFF - number))
    return QStringLiteral("номер блока XMODEM не сходится с дополнением");
  const QByteArrayView data = bytes.sliced(3, DataSize);
  const std::uint16_t sent =
      std::uint16_t((std::uint8_t(bytes[BlockSize - 2]) << 8) | std::uint8_t(bytes[BlockSize - 1]));
  if (crc16(data) != sent) return QStringLiteral("CRC блока XMODEM %1 не сходится").arg(number);
  // The data keeps its padding; decodeBlock cannot tell padding from data.
  return Block{number, data.toByteArray()};
}

}  // namespace xmodem
