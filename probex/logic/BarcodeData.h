#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Two-dimensional barcode data as the pages pass it to the device: 64-byte blocks
// numbered from 0 and spaced hex text.
namespace barcode_data {

constexpr int BlockSize = 64;
constexpr int BlockNumbers = 256;
// What the block numbers reach: a larger file cannot be loaded whole.
constexpr int MaxDataLength = BlockSize * BlockNumbers;

// The data in 64-byte blocks, the last one shorter; none for no data.
QList<QByteArray> splitBlocks(const QByteArray& data);

// Every byte as two upper-case hexadecimal digits followed by one space, the last too.
QString spacedHex(const QByteArray& data);

}  // namespace barcode_data
