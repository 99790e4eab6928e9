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
// records nested in the value. How wide a number is and how long a text may be come from
// the tag catalogue (FiscalTagCatalogue.h).
namespace fiscal {

// The longest value one record can carry.
constexpr int MaxTlvValueSize = 0xFFFF;
// How many structures may stand inside one another below a document's own records; the
// format itself needs two (an item, and the agent's data of that item).
constexpr int MaxTlvNesting = 4;

// Texts of the fiscal data format: code page 866 (characters it lacks become "?").
QByteArray toCp866(const QString& text);
QString fromCp866(QByteArrayView bytes);
// Numbers of the format: the low `bytes` bytes of the value, least significant first, and
// how many bytes the value needs (at least one).
QByteArray littleEndian(std::uint64_t value, int bytes);
int significantBytes(std::uint64_t value);
// A number with a point (FVLN): one byte saying how many of the digits follow the point,
// then the digits in the fewest bytes that hold them.
QByteArray fvlnValue(std::uint64_t digits, int decimals);

// The storage's fiscal sign (1077) as the format writes it: six bytes, the sign being the
// number in the last four, most significant first (the first two are zero here).
// Documents signed before the register wrote six bytes hold the sign in four, least
// significant first; fiscalSignOf reads both.
QByteArray fiscalSignValue(std::uint32_t sign);
std::uint32_t fiscalSignOf(QByteArrayView value);
// A text value of the tag in code page 866, a padded text filled to its length (a longer
// one is left as it is, for the caller's checks to refuse).
QByteArray paddedText(std::uint16_t tag, const QString& text);

// Builds a list of records in the order they are added.
class TlvWriter {
 public:
  // A text, cut to the longest the catalogue allows the tag; a padded text filled with
  // spaces to its length.
  TlvWriter& add(std::uint16_t tag, const QString& text);
  TlvWriter& addBytes(std::uint16_t tag, QByteArrayView value);
  // A number in exactly `bytes` bytes (1 to 8).
  TlvWriter& addUInt(std::uint16_t tag, std::uint64_t value, int bytes);
  // A number in the width of the tag's type in the catalogue: 1, 2 or 4 bytes for the
  // fixed types, the catalogue's length for a bit field, the fewest bytes for a VLN (and
  // for a tag the catalogue does not hold).
  TlvWriter& addNumber(std::uint16_t tag, std::uint64_t value);
  // An amount in kopecks as a variable-length number: the fewest bytes that hold it.
  TlvWriter& addMoney(std::uint16_t tag, Currency amount);
  TlvWriter& addDateTime(std::uint16_t tag, const QDateTime& dateTime);
  TlvWriter& addFvln(std::uint16_t tag, std::uint64_t digits, int decimals);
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
  // The records of a structure, when it was decoded with its nesting.
  std::vector<TlvRecord> nested;

  // The text as it was given: a padded text without its padding.
  QString text() const;
  // The value as an unsigned little-endian number (VLN and fixed widths alike).
  std::uint64_t number() const;
  Currency money() const;
  QDateTime dateTime() const;
  // An FVLN value as a decimal text ("1.5"); empty when the value is empty.
  QString fvlnText() const;
  // Whole record: tag, length and value.
  QByteArray encoded() const;
};

// What a decoder made of its input: the records, or why it is no list of records.
struct TlvDecoding {
  std::vector<TlvRecord> records;
  QString error;  // empty when the whole input was read

  bool ok() const { return error.isEmpty(); }
};

class TlvReader {
 public:
  // One level of records; the values of structures stay bytes. A record cut short or
  // claiming more bytes than there are makes the whole input an error.
  static TlvDecoding decode(QByteArrayView bytes);
  // The records with every structure (an STLV tag of the catalogue) decoded into nested,
  // at most MaxTlvNesting levels deep; a fault at any level is the input's error.
  static TlvDecoding decodeNested(QByteArrayView bytes);
  // The records of decode, or nullopt when the bytes are not a whole list of records.
  static std::optional<std::vector<TlvRecord>> parse(QByteArrayView bytes);
  // The first record with the tag, if any.
  static std::optional<TlvRecord> find(const std::vector<TlvRecord>& records, std::uint16_t tag);
};

}  // namespace fiscal
