#include "TagValue.h"

#include "PropertyBag.h"
#include "ResultCodes.h"
#include "Tlv.h"

#include <cmath>

namespace fiscal {
namespace {

namespace tag_type {
constexpr int Byte = 0;
constexpr int UInt16 = 1;
constexpr int UInt32 = 2;
constexpr int Vln = 3;
constexpr int Fvln = 4;
constexpr int BitField = 5;
constexpr int UnixTime = 6;
constexpr int String = 7;
constexpr int ByteArray = 9;
constexpr int FvlnAlternative = 11;
}  // namespace tag_type

constexpr int LongestNumber = 8;
constexpr int FvlnDecimals = 6;

std::variant<std::int32_t, QByteArray> fixedNumber(std::int64_t value, int bytes) {
  const std::int64_t limit = std::int64_t(1) << (8 * bytes);
  if (value < 0 || value >= limit) return result::InvalidParameters;
  return littleEndian(std::uint64_t(value), bytes);
}

// A number in the width the caller asked for (TagValueLength), or the fewest bytes.
std::variant<std::int32_t, QByteArray> variableNumber(std::uint64_t value, int length) {
  const int needed = significantBytes(value);
  if (length == 0) return littleEndian(value, needed);
  if (length < needed || length > LongestNumber) return result::InvalidParameters;
  return littleEndian(value, length);
}

std::variant<std::int32_t, QByteArray> vln(const PropertyBag& in) {
  bool ok = false;
  const std::uint64_t value = in.TagValueVLN().trimmed().toULongLong(&ok);
  if (!ok) return result::InvalidParameters;
  return variableNumber(value, in.TagValueLength());
}

// One byte saying how many digits follow the point, then the digits as a number.
std::variant<std::int32_t, QByteArray> fvln(const PropertyBag& in) {
  const double value = in.TagValueFVLND();
  if (!std::isfinite(value) || value < 0) return result::InvalidParameters;
  int decimals = 0;
  double scaled = value;
  while (decimals < FvlnDecimals && std::abs(scaled - std::round(scaled)) > 1e-9) {
    scaled *= 10;
    ++decimals;
  }
  if (scaled >= 1.8e19) return result::InvalidParameters;
  const auto number = variableNumber(std::uint64_t(std::llround(scaled)), 0);
  return QByteArray(1, char(decimals)) + std::get<QByteArray>(number);
}

std::variant<std::int32_t, QByteArray> binary(const PropertyBag& in) {
  const QByteArray value = in.TagValueBin();
  const int length = in.TagValueLength();
  if (length > 0 && length != value.size()) return result::InvalidParameters;
  return value;
}

}  // namespace

std::variant<std::int32_t, QByteArray> tagValue(const PropertyBag& in) {
  switch (in.TagType()) {
    case tag_type::Byte:
      return fixedNumber(in.TagValueInt(), 1);
    case tag_type::UInt16:
      return fixedNumber(in.TagValueInt(), 2);
    case tag_type::UInt32:
      return fixedNumber(std::uint32_t(in.TagValueInt()), 4);
    case tag_type::Vln:
      return vln(in);
    case tag_type::Fvln:
    case tag_type::FvlnAlternative:
      return fvln(in);
    case tag_type::BitField:
    case tag_type::ByteArray:
      return binary(in);
    case tag_type::UnixTime: {
      // The register's times are wall-clock fields: the date and time as they read.
      const QDateTime at = in.TagValueDateTime();
      const qint64 seconds = QDateTime(at.date(), at.time(), Qt::UTC).toSecsSinceEpoch();
      return littleEndian(std::uint64_t(std::max<qint64>(0, seconds)), 4);
    }
    case tag_type::String:
      return toCp866(in.TagValueStr());
    default:
      return result::InvalidParameters;
  }
}

}  // namespace fiscal
