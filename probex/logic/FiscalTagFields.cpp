/*
 * Parses the fields of the tag pages into the values the driver's tag properties take. The
 * integer, binary and byte parsers share one unsigned reader and refuse through one helper, so
 * every failure carries the same field message.
 */
#include "FiscalTagFields.h"

#include "Currency.h"
#include "FeroxError.h"
#include "FieldValues.h"

namespace {

[[noreturn]] void refuse(const QString& fieldName) {
  throw FeroxError(invalidFieldMessage(fieldName));
}

std::uint64_t unsignedNumber(const QString& text, const QString& fieldName) {
  bool ok = false;
  const QString trimmed = text.trimmed();
  const std::uint64_t value = trimmed.toULongLong(&ok);
  // A leading sign is refused whatever toULongLong makes of it, so "-1" and "+5" both fail.
  if (!ok || trimmed.startsWith(u'+') || trimmed.startsWith(u'-')) refuse(fieldName);
  return value;
}

std::uint64_t limitOf(TagValueType type) {
  switch (type) {
    case TagValueType::Byte:
      return 0xFF;
    case TagValueType::UInt16:
      return 0xFFFF;
    default:
      // Every type other than Byte and UInt16 gets the 32-bit limit.
      return 0xFFFFFFFF;
  }
}

}  // namespace

QStringList splitPhones(const QString& text) {
  QStringList items;
  QString current;
  bool quoted = false;
  const auto finish = [&] {
    const QString item = current.trimmed();
    if (!item.isEmpty()) items.append(item);
    current.clear();
  };
  // Quotes only toggle the quoted state and are not kept: "\"1, 2\", 3" gives "1, 2" and "3".
  for (const QChar c : text) {
    if (c == u'"')
      quoted = !quoted;
    else if (c == u',' && !quoted)
      finish();
    else
      current.append(c);
  }
  finish();
  return items;
}

std::int32_t tagIntegerValue(TagValueType type, const QString& text, const QString& fieldName) {
  const std::uint64_t value = unsignedNumber(text, fieldName);
  if (value > limitOf(type)) refuse(fieldName);
  // Values above INT32_MAX keep their bit pattern, so 4294967295 becomes -1.
  return std::int32_t(std::uint32_t(value));
}

QByteArray tagBinaryValue(const QString& text, int length, const QString& fieldName) {
  if (length < 1 || length > 8) refuse(fieldName);
  const std::uint64_t value = unsignedNumber(text, fieldName);
  // Length 8 skips this check, because a shift by 64 bits is undefined and every 64-bit value fits
  // anyway.
  if (length < 8 && value >> (8 * length) != 0) refuse(fieldName);
  QByteArray bytes;
  // Bytes go least significant first: 258 with length 2 gives 02 01.
  for (int i = 0; i < length; ++i) bytes.append(char((value >> (8 * i)) & 0xFF));
  return bytes;
}

std::int32_t byteValue(const QString& text, const QString& fieldName) {
  return tagIntegerValue(TagValueType::Byte, text, fieldName);
}

std::int64_t amountInKopecks(const QString& text, const QString& fieldName) {
  const auto amount = Currency::parse(text.trimmed());
  if (!amount || *amount < Currency()) refuse(fieldName);
  constexpr std::int64_t PerKopeck = Currency::Scale / 100;
  const std::int64_t scaled = amount->scaled();
  std::int64_t kopecks = scaled / PerKopeck;
  const std::int64_t rest = scaled % PerKopeck;
  // Rounds half to even on the exact remainder: 0.125 gives 12, 0.135 gives 14, and anything above
  // a half rounds up.
  if (rest * 2 > PerKopeck || (rest * 2 == PerKopeck && kopecks % 2 != 0)) ++kopecks;
  return kopecks;
}
