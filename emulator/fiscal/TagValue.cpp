/*
 * Encodes one tag value given through the control's TagType and TagValue properties into fiscal
 * data format bytes, or returns InvalidParameters. tagValue picks the encoding by type:
 * fixed-width and variable-length numbers, FVLN decimals, raw bytes, times and texts.
 */
#include "TagValue.h"

#include "PropertyBag.h"
#include "ResultCodes.h"
#include "TagValueType.h"
#include "Tlv.h"

#include <cmath>

namespace fiscal {
namespace {

constexpr int LongestNumber = 8;
constexpr int FvlnDecimals = 6;

std::variant<std::int32_t, QByteArray> fixedNumber(std::int64_t value, int bytes) {
  // For two bytes the limit is 65536, so 65535 fits while 65536 or any negative value is refused.
  const std::int64_t limit = std::int64_t(1) << (8 * bytes);
  if (value < 0 || value >= limit) return result::InvalidParameters;
  return littleEndian(std::uint64_t(value), bytes);
}

// A number in the width the caller asked for (TagValueLength), or the fewest bytes.
std::variant<std::int32_t, QByteArray> variableNumber(std::uint64_t value, int length) {
  const int needed = significantBytes(value);
  // With no width asked, 300 takes its two significant bytes, 2C 01; asking one byte for it, or
  // more than eight, is refused.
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

std::variant<std::int32_t, QByteArray> fvln(const PropertyBag& in) {
  const double value = in.TagValueFVLND();
  if (!std::isfinite(value) || value < 0) return result::InvalidParameters;
  int decimals = 0;
  double scaled = value;
  // Scales by ten until the value is whole within 1e-9, at most six times: 12.5 becomes 125 with
  // one decimal.
  while (decimals < FvlnDecimals && std::abs(scaled - std::round(scaled)) > 1e-9) {
    scaled *= 10;
    ++decimals;
  }
  if (scaled >= 1.8e19) return result::InvalidParameters;
  return fvlnValue(std::uint64_t(std::llround(scaled)), decimals);
}

std::variant<std::int32_t, QByteArray> binary(const PropertyBag& in) {
  const QByteArray value = in.TagValueBin();
  const int length = in.TagValueLength();
  // A length of 0 or less accepts the bytes at any size.
  if (length > 0 && length != value.size()) return result::InvalidParameters;
  return value;
}

}  // namespace

std::variant<std::int32_t, QByteArray> tagValue(const PropertyBag& in) {
  switch (TagValueType(in.TagType())) {
    case TagValueType::Byte:
      return fixedNumber(in.TagValueInt(), 1);
    case TagValueType::UInt16:
      return fixedNumber(in.TagValueInt(), 2);
    case TagValueType::UInt32:
      // The value is taken as unsigned 32 bits first, so -1 arrives as 4294967295.
      return fixedNumber(std::uint32_t(in.TagValueInt()), 4);
    case TagValueType::Vln:
      return vln(in);
    case TagValueType::Fvln:
    case TagValueType::FvlnListed:
      return fvln(in);
    case TagValueType::BitField:
    case TagValueType::ByteArray:
      return binary(in);
    case TagValueType::UnixTime: {
      // The register's times are wall-clock fields: the date and time as they read.
      const QDateTime at = in.TagValueDateTime();
      // The fields are read as UTC so the seconds match the wall clock shown; a time before 1970
      // writes 0.
      const qint64 seconds = QDateTime(at.date(), at.time(), Qt::UTC).toSecsSinceEpoch();
      return littleEndian(std::uint64_t(std::max<qint64>(0, seconds)), 4);
    }
    case TagValueType::String:
      return paddedText(std::uint16_t(in.TagNumber()), in.TagValueStr());
    case TagValueType::Stlv:
      break;
  }
  return result::InvalidParameters;
}

}  // namespace fiscal
