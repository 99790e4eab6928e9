/*
 * Encodes and decodes fiscal TLV records: a two-byte tag and a two-byte length, both
 * little-endian, then the value. TlvWriter appends records to one buffer, taking widths, padding
 * and maximum lengths from the fiscal tag catalogue. TlvRecord reads a value back as text, number,
 * money, time or FVLN. TlvReader splits bytes into records and may decode structure tags
 * recursively. Text is in code page 866.
 */
#include "Tlv.h"

#include "EightBitCodePage.h"
#include "FiscalTagCatalogue.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace fiscal {
namespace {

// Two bytes of tag plus two of length come before each value.
constexpr int HeaderSize = 4;

// The width addNumber gives a value of the tag.
int numberWidth(std::uint16_t tag, std::uint64_t value) {
  // A tag missing from the catalogue is treated as VLN, so it gets the fewest bytes that hold the
  // value.
  const FiscalTag* known = findFiscalTag(tag);
  switch (known ? known->type : TagValueType::Vln) {
    case TagValueType::Byte:
      return 1;
    case TagValueType::UInt16:
      return 2;
    case TagValueType::UInt32:
    case TagValueType::UnixTime:
      return 4;
    case TagValueType::BitField:
      // A bit field takes its catalogue length whatever the value; addUInt clamps that to 1..8
      // bytes.
      return known->maxLength;
    default:
      return significantBytes(value);
  }
}

bool isStructure(std::uint16_t tag) {
  const FiscalTag* known = findFiscalTag(tag);
  return known && known->type == TagValueType::Stlv;
}

TlvDecoding failure(QString error) { return {{}, std::move(error)}; }

// At depth -1 structure values stay raw. From 0 up each structure's value is decoded one level
// deeper, and a structure met at depth MaxTlvNesting or more is refused. Any error drops every
// record read so far.
TlvDecoding decodeLevel(QByteArrayView bytes, int depth) {
  TlvDecoding decoded;
  qsizetype at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < HeaderSize)
      return failure(QStringLiteral("Запись TLV обрезана: на смещении %1 осталось %2 байт "
                                    "вместо заголовка из 4 байт")
                         .arg(at)
                         .arg(bytes.size() - at));
    const auto* header = reinterpret_cast<const uchar*>(bytes.data() + at);
    const std::uint16_t tag = qFromLittleEndian<quint16>(header);
    const qsizetype length = qFromLittleEndian<quint16>(header + 2);
    at += HeaderSize;
    if (bytes.size() - at < length)
      return failure(QStringLiteral("Длина тега %1 (%2 байт) больше оставшихся данных (%3 байт)")
                         .arg(tag)
                         .arg(length)
                         .arg(bytes.size() - at));
    // The value is copied, so records outlive the buffer they were decoded from.
    TlvRecord record{tag, bytes.sliced(at, length).toByteArray(), {}};
    at += length;
    if (depth >= 0 && isStructure(tag)) {
      if (depth >= MaxTlvNesting)
        return failure(QStringLiteral("Вложенность структур TLV глубже %1 уровней (тег %2)")
                           .arg(MaxTlvNesting)
                           .arg(tag));
      TlvDecoding inner = decodeLevel(record.value, depth + 1);
      // Each level wraps the inner error with its tag, so a deep failure names every enclosing
      // structure.
      if (!inner.ok())
        return failure(QStringLiteral("В составе тега %1: %2").arg(tag).arg(inner.error));
      record.nested = std::move(inner.records);
    }
    decoded.records.push_back(std::move(record));
  }
  return decoded;
}

}  // namespace

QByteArray littleEndian(std::uint64_t value, int bytes) {
  QByteArray out(bytes, '\0');
  for (int i = 0; i < bytes; ++i) out[i] = char((value >> (8 * i)) & 0xFF);
  return out;
}

// Never less than one byte, even for 0: 255 takes 1 byte, 256 takes 2.
int significantBytes(std::uint64_t value) {
  int bytes = 1;
  while (bytes < 8 && (value >> (8 * bytes)) != 0) ++bytes;
  return bytes;
}

// For example, digits 12345 with 2 decimals give the bytes 02 39 30.
QByteArray fvlnValue(std::uint64_t digits, int decimals) {
  return QByteArray(1, char(decimals)) + littleEndian(digits, significantBytes(digits));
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

QByteArray paddedText(std::uint16_t tag, const QString& text) {
  const FiscalTag* known = findFiscalTag(tag);
  return toCp866(known && known->padded ? text.leftJustified(known->maxLength, u' ') : text);
}

// Two zero bytes come first, then the sign most significant byte first: 0x01020304 becomes 00 00
// 01 02 03 04.
QByteArray fiscalSignValue(std::uint32_t sign) {
  QByteArray value(2, '\0');
  for (int shift = 24; shift >= 0; shift -= 8) value.append(char((sign >> shift) & 0xFF));
  return value;
}

// A six-byte value is read the way fiscalSignValue writes it. Any other length reads up to its
// first four bytes, least significant first.
std::uint32_t fiscalSignOf(QByteArrayView value) {
  constexpr qsizetype SixBytes = 6;
  if (value.size() == SixBytes) return qFromBigEndian<quint32>(value.data() + 2);
  std::uint32_t sign = 0;
  for (qsizetype i = std::min<qsizetype>(value.size(), 4); i-- > 0;)
    sign = sign << 8 | std::uint8_t(value[i]);
  return sign;
}

// The text is cut to the catalogue maximum before padding, so a padded tag is filled out to
// exactly that many characters.
TlvWriter& TlvWriter::add(std::uint16_t tag, const QString& text) {
  const FiscalTag* known = findFiscalTag(tag);
  return addBytes(tag, paddedText(tag, known ? text.left(known->maxLength) : text));
}

TlvWriter& TlvWriter::addUInt(std::uint16_t tag, std::uint64_t value, int bytes) {
  return addBytes(tag, littleEndian(value, std::clamp(bytes, 1, 8)));
}

TlvWriter& TlvWriter::addNumber(std::uint16_t tag, std::uint64_t value) {
  return addUInt(tag, value, numberWidth(tag, value));
}

TlvWriter& TlvWriter::addMoney(std::uint16_t tag, Currency amount) {
  // The format has no negative amounts (a refund is its own kind of operation), so an
  // amount is written as its magnitude, rounded half away from zero to kopecks.
  constexpr std::int64_t UnitsPerKopeck = Currency::Scale / 100;
  // The magnitude is taken first and half a kopeck is added before the integer division, so a half
  // rounds up in magnitude for either sign.
  const std::int64_t scaled = std::llabs(amount.scaled());
  const auto kopecks = std::uint64_t((scaled + UnitsPerKopeck / 2) / UnitsPerKopeck);
  return addBytes(tag, littleEndian(kopecks, significantBytes(kopecks)));
}

TlvWriter& TlvWriter::addDateTime(std::uint16_t tag, const QDateTime& dateTime) {
  // Times before 1970 are written as 0.
  return addUInt(tag, std::uint64_t(std::max<qint64>(0, dateTime.toSecsSinceEpoch())), 4);
}

TlvWriter& TlvWriter::addFvln(std::uint16_t tag, std::uint64_t digits, int decimals) {
  return addBytes(tag, fvlnValue(digits, decimals));
}

TlvWriter& TlvWriter::addStructure(std::uint16_t tag, const TlvWriter& records) {
  return addBytes(tag, records.bytes());
}

// Already encoded records are appended as they are, with no header of their own.
TlvWriter& TlvWriter::append(QByteArrayView records) {
  bytes_.append(records.data(), records.size());
  return *this;
}

QString TlvRecord::text() const {
  const FiscalTag* known = findFiscalTag(tag);
  // Only padded tags lose the trailing spaces that paddedText added.
  if (!known || !known->padded) return fromCp866(value);
  QByteArrayView kept(value);
  while (kept.endsWith(' ')) kept.chop(1);
  return fromCp866(kept);
}

// Reads little-endian over at most the first eight bytes; an empty value gives 0.
std::uint64_t TlvRecord::number() const {
  std::uint64_t result = 0;
  const int bytes = int(std::min<qsizetype>(value.size(), 8));
  for (int i = 0; i < bytes; ++i)
    result |= std::uint64_t(static_cast<unsigned char>(value[i])) << (8 * i);
  return result;
}

Currency TlvRecord::money() const {
  return Currency::fromScaled(std::int64_t(number()) * (Currency::Scale / 100));
}

QDateTime TlvRecord::dateTime() const {
  return QDateTime::fromSecsSinceEpoch(qint64(number()), Qt::UTC);
}

QString TlvRecord::fvlnText() const {
  if (value.isEmpty()) return QString();
  const int decimals = static_cast<unsigned char>(value[0]);
  const std::uint64_t digits = TlvRecord{0, value.mid(1), {}}.number();
  // Padding to decimals+1 digits keeps a zero before the point. Digits 5 with 3 decimals become
  // 0005, then 0.005; digits 12345 with 2 become 123.45.
  QString text = QString::number(digits).rightJustified(decimals + 1, u'0');
  if (decimals > 0) text.insert(text.size() - decimals, u'.');
  return text;
}

// Goes through addBytes, so an overlong value is cut just as a written one is.
QByteArray TlvRecord::encoded() const {
  TlvWriter writer;
  writer.addBytes(tag, value);
  return writer.bytes();
}

TlvDecoding TlvReader::decode(QByteArrayView bytes) { return decodeLevel(bytes, -1); }

TlvDecoding TlvReader::decodeNested(QByteArrayView bytes) { return decodeLevel(bytes, 0); }

// The error text is dropped, and structure values stay undecoded.
std::optional<std::vector<TlvRecord>> TlvReader::parse(QByteArrayView bytes) {
  TlvDecoding decoded = decode(bytes);
  if (!decoded.ok()) return std::nullopt;
  return std::move(decoded.records);
}

// The first record with the tag wins, returned as a copy.
std::optional<TlvRecord> TlvReader::find(const std::vector<TlvRecord>& records, std::uint16_t tag) {
  for (const TlvRecord& record : records)
    if (record.tag == tag) return record;
  return std::nullopt;
}

}  // namespace fiscal
