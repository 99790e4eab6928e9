/*
 * Cuts barcode data into fixed blocks and renders bytes as spaced hexadecimal text.
 */
#include "BarcodeData.h"

namespace barcode_data {

QList<QByteArray> splitBlocks(const QByteArray& data) {
  QList<QByteArray> blocks;
  // 130 bytes give blocks of 64, 64 and 2; empty data gives an empty list.
  for (qsizetype at = 0; at < data.size(); at += BlockSize) blocks.append(data.mid(at, BlockSize));
  return blocks;
}

QString spacedHex(const QByteArray& data) {
  QString text;
  text.reserve(data.size() * 3);
  // The cast to quint8 keeps a byte above 0x7F from printing with a sign: bytes 0x0A 0xFF give "0A
  // FF ".
  for (const char byte : data)
    text += QStringLiteral("%1 ").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
  return text;
}

}  // namespace barcode_data
