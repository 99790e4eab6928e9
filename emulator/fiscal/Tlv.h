#pragma once

#include "Currency.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The fiscal data format's tag-length-value records: a two-byte tag and a two-byte length,
// both little-endian, then the value. Texts are in code page 866, numbers little-endian,
// date-times whole seconds since 1970 of the register's wall clock, structures (STLV)
// records nested in the value.
namespace fiscal {

// The longest value one record can carry.
constexpr int MaxTlvValueSize = 0xFFFF;

// Texts of the fiscal data format: code page 866 (characters it lacks become "?").
QByteArray toCp866(const QString& text);
QString fromCp866(QByteArrayView bytes);
// Numbers of the format: the low `bytes` bytes of the value, least significant first, and
// how many bytes the value needs (at least one).
QByteArray littleEndian(std::uint64_t value, int bytes);
int significantBytes(std::uint64_t value);

// Builds a list of records in the order they are added.
class TlvWriter {
 public:
  TlvWriter& add(std::uint16_t tag, const QString& text);
  TlvWriter& addBytes(std::uint16_t tag, QByteArrayView value);
  // A number in exactly `bytes` bytes (1 to 8).
  TlvWriter& addUInt(std::uint16_t tag, std::uint64_t value, int bytes);
  // An amount in kopecks as a variable-length number: the fewest bytes that hold it.
  TlvWriter& addMoney(std::uint16_t tag, Currency amount);
  TlvWriter& addDateTime(std::uint16_t tag, const QDateTime& dateTime);
  TlvWriter& addStructure(std::uint16_t tag, const TlvWriter& records);
  // Records already encoded, appended as they are.
  TlvWriter& append(QByteArrayView records);

  const QByteArray& bytes() const { return bytes_; }
  bool isEmpty() const { return bytes_.isEmpty(); }

 private:
  QByteArray bytes_;
};

struct TlvRecord {
  std::uint16_t tag = 0;
  QByteArray value;

  QString text() const { return fromCp866(value); }
  // The value as an unsigned little-endian number (VLN and fixed widths alike).
  std::uint64_t number() const;
  Currency money() const;
  QDateTime dateTime() const;
  // Whole record: tag, length and value.
  QByteArray encoded() const;
};

// Splits bytes into records. A record cut short makes the whole list invalid.
class TlvReader {
 public:
  // Nullopt when the bytes are not a whole list of records.
  static std::optional<std::vector<TlvRecord>> parse(QByteArrayView bytes);
  // The first record with the tag, if any.
  static std::optional<TlvRecord> find(const std::vector<TlvRecord>& records, std::uint16_t tag);
};

}  // namespace fiscal
