/*
 * Keeps each byte property and its hex-text twin in step. set finds the pair from the twins table.
 * For hex text it validates the text, then stores the text and the decoded bytes. For bytes it
 * stores them and regenerates the hex. Any other property is stored as given.
 */
#include "HexProperties.h"

#include "DriverErrors.h"
#include "HexText.h"

#include <array>
#include <optional>

namespace hex_properties {
namespace {

struct Twin {
  PropertyId bytes;
  PropertyId hex;
};

constexpr std::array twins{
    Twin{PropertyId::LineData, PropertyId::LineDataHex},
    Twin{PropertyId::BlockData, PropertyId::BlockDataHex},
};

bool isHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

std::optional<QByteArray> strictHex(const QString& text) {
  QByteArray digits;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isSpace()) {
      // A space is allowed only after a whole byte: "0A 1b" gives 0A 1B, but "0 A" is refused.
      if (digits.size() % 2 != 0) return std::nullopt;
      continue;
    }
    if (!isHexDigit(c)) return std::nullopt;
    digits.append(char(c.unicode()));
  }
  if (digits.size() % 2 != 0) return std::nullopt;
  return QByteArray::fromHex(digits);
}

}  // namespace

void set(PropertyBag& properties, PropertyId id, const DriverValue& value) {
  for (const Twin& twin : twins) {
    if (id == twin.hex) {
      const QString text = valueToString(value);
      const auto bytes = strictHex(text);
      if (!bytes)
        throw DriverCallError(
            QStringLiteral("Неверные шестнадцатеричные данные: \"%1\"").arg(text.left(64)));
      properties.set(twin.hex, text);
      properties.set(twin.bytes, *bytes);
      return;
    }
    if (id == twin.bytes) {
      properties.set(twin.bytes, value);
      // The hex is rebuilt from the value as the bag stored it, so both twins describe the same
      // bytes.
      properties.set(twin.hex, bytesToHexText(valueToBytes(properties.get(twin.bytes))));
      return;
    }
  }
  properties.set(id, value);
}

}  // namespace hex_properties
