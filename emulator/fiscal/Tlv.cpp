/*
 * Encodes and decodes the fiscal data format's records. TlvWriter appends each record's two-byte
 * tag, two-byte length and value to one byte array in call order; its typed adders turn texts,
 * numbers, amounts and times into value bytes and all end in addBytes. TlvReader::parse splits
 * bytes back into TlvRecord values, whose accessors read them as text, number, money or time.
 */
#include "Tlv.h"

#include "EightBitCodePage.h"

#include <QTimeZone>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace fiscal {

QByteArray littleEndian(std::uint64_t value, int bytes) {
  QByteArray out(bytes, '\0');
  // Least significant byte first: 0x0102 in two bytes gives 02 01; higher bytes beyond the count
  // are dropped.
  for (int i = 0; i < bytes; ++i) out[i] = char((value >> (8 * i)) & 0xFF);
  return out;
}

int significantBytes(std::uint64_t value) {
  int bytes = 1;
  while (bytes < 8 && (value >> (8 * bytes)) != 0) ++bytes;
  return bytes;
}

QByteArray toCp866(const QString& text) { return EightBitCodePage::ibm866().encode(text); }

QString fromCp866(QByteArrayView bytes) { return EightBitCodePage::ibm866().decode(bytes); }

TlvWriter& TlvWriter::addBytes(std::uint16_t tag, QByteArrayView value) {
  // A value too long for its length field is cut: the format cannot say more.
  const QByteArrayView kept = value.first(std::min<qsizetype>(value.size(), MaxTlvValueSize));
  bytes_.append(littleEndian(tag, 2));
  bytes_.append(littleEndian(std::uint64_t(kept.size()), 2));
  bytes_.append(kept.data(), kept.size());
  return *this;
}

TlvWriter& TlvWriter::add(std::uint16_t tag, const QString& text) {
  return addBytes(tag, toCp866(text));
}

TlvWriter& TlvWriter::addUInt(std::uint16_t tag, std::uint64_t value, int bytes) {
  return addBytes(tag, littleEndian(value, std::clamp(bytes, 1, 8)));
}

TlvWriter& TlvWriter::addMoney(std::uint16_t tag, Currency amount) {
  // The format has no negative amounts (a refund is its own kind of operation), so an
  // amount is written as its magnitude, rounded half away from zero to kopecks.
  constexpr std::int64_t UnitsPerKopeck = Currency::Scale / 100;
  const std::int64_t scaled = std::llabs(amount.scaled());
  const auto kopecks = std::uint64_t((scaled + UnitsPerKopeck / 2) / UnitsPerKopeck);
  // Zero kopecks writes a single zero byte; 256 kopecks take two bytes.
  return addBytes(tag, littleEndian(kopecks, significantBytes(kopecks)));
}

TlvWriter& TlvWriter::addDateTime(std::uint16_t tag, const QDateTime& dateTime) {
  // Times before 1970 write 0, and only the low four bytes of the seconds are kept.
  return addUInt(tag, std::uint64_t(std::max<qint64>(0, dateTime.toSecsSinceEpoch())), 4);
}

TlvWriter& TlvWriter::addStructure(std::uint16_t tag, const TlvWriter& records) {
  return addBytes(tag, records.bytes());
}

TlvWriter& TlvWriter::append(QByteArrayView records) {
  bytes_.append(records.data(), records.size());
  return *this;
}

std::uint64_t TlvRecord::number() const {
  std::uint64_t result = 0;
  // Only the first eight bytes count; an empty value reads as 0.
  const int bytes = int(std::min<qsizetype>(value.size(), 8));
  for (int i = 0; i < bytes; ++i)
    result |= std::uint64_t(static_cast<unsigned char>(value[i])) << (8 * i);
  return result;
}

Currency TlvRecord::money() const {
  // Stored kopecks are turned back into Currency units by the kopeck's share of Currency::Scale.
  return Currency::fromScaled(std::int64_t(number()) * (Currency::Scale / 100));
}

QDateTime TlvRecord::dateTime() const {
  return QDateTime::fromSecsSinceEpoch(qint64(number()), Qt::UTC);
}

QByteArray TlvRecord::encoded() const {
  TlvWriter writer;
  writer.addBytes(tag, value);
  return writer.bytes();
}

std::optional<std::vector<TlvRecord>> TlvReader::parse(QByteArrayView bytes) {
  std::vector<TlvRecord> records;
  qsizetype at = 0;
  while (at < bytes.size()) {
    // A header needs four bytes: a trailing 1 to 3 bytes, or a length past the end, rejects the
    // whole list, while empty input gives an empty list.
    if (bytes.size() - at < 4) return std::nullopt;
    const auto* header = reinterpret_cast<const uchar*>(bytes.data() + at);
    const std::uint16_t tag = qFromLittleEndian<quint16>(header);
    const qsizetype length = qFromLittleEndian<quint16>(header + 2);
    at += 4;
    if (bytes.size() - at < length) return std::nullopt;
    records.push_back({tag, bytes.sliced(at, length).toByteArray()});
    at += length;
  }
  return records;
}

std::optional<TlvRecord> TlvReader::find(const std::vector<TlvRecord>& records, std::uint16_t tag) {
  for (const TlvRecord& record : records)
    if (record.tag == tag) return record;
  return std::nullopt;
}

}  // namespace fiscal
