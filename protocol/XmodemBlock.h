#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <variant>

// The pieces of an XMODEM-CRC transfer: the control bytes, and one block on the line
//
//   SOH  number  255-number  128 data bytes  CRC-16 (high byte first)
//
// where the number counts from 1 and wraps after 255, and the CRC is CRC-16/XMODEM
// (polynomial 0x1021, start 0) of the data. The last block is padded with SUB.
namespace xmodem {

constexpr std::uint8_t SOH = 0x01;
constexpr std::uint8_t EOT = 0x04;
constexpr std::uint8_t ACK = 0x06;
constexpr std::uint8_t NAK = 0x15;
constexpr std::uint8_t CAN = 0x18;
constexpr std::uint8_t SUB = 0x1A;
// The receiver's call for a transfer with CRC-16 check values.
constexpr std::uint8_t CrcRequest = 'C';

constexpr qsizetype DataSize = 128;
constexpr qsizetype BlockSize = DataSize + 5;

std::uint16_t crc16(QByteArrayView bytes);

struct Block {
  std::uint8_t number = 0;
  QByteArray data;  // DataSize bytes
};

// The block for data of at most DataSize bytes, padded with SUB.
QByteArray encodeBlock(std::uint8_t number, QByteArrayView data);
// Reads one whole block (BlockSize bytes from SOH on); otherwise says what is wrong.
std::variant<Block, QString> decodeBlock(QByteArrayView bytes);

}  // namespace xmodem
