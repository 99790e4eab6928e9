/*
 * Checks a user font file and reports its metrics, and keeps that file in the state store as
 * Base64 text under one key. The header must carry the magic, a width of 4 to 32 dots, a height of
 * 8 to 64 dots and two zero bytes, and the length must fit exactly 256 glyphs. fontOf serves font
 * slot 9 from the stored file when there is one, and every other number from the built-in font
 * table.
 */
#include "UserFont.h"

#include "Device.h"
#include "StateStore.h"

#include <QCryptographicHash>

namespace user_font {
namespace {

const QString StoreKey = QStringLiteral("printer/userFont");
constexpr char Magic[] = "FXF1";
constexpr qsizetype HeaderSize = 8;
constexpr int GlyphCount = 256;
constexpr int MinWidth = 4;
constexpr int MaxWidth = 32;
constexpr int MinHeight = 8;
constexpr int MaxHeight = 64;

}  // namespace

std::optional<PrinterFont> decode(QByteArrayView file) {
  if (file.size() < HeaderSize || !file.startsWith(QByteArrayView(Magic, 4))) return std::nullopt;
  const int width = std::uint8_t(file[4]);
  const int height = std::uint8_t(file[5]);
  if (width < MinWidth || width > MaxWidth || height < MinHeight || height > MaxHeight)
    return std::nullopt;
  if (file[6] != 0 || file[7] != 0) return std::nullopt;
  // Each row is rounded up to whole bytes. For width 12 and height 24, a row is (12 + 7) / 8 = 2
  // bytes, so a glyph is 48 bytes and the whole file must be 8 + 256 * 48 = 12296 bytes.
  const qsizetype glyphSize = qsizetype((width + 7) / 8) * height;
  // The length must match exactly, so a file with bytes left over is refused just like a short
  // one.
  if (file.size() != HeaderSize + GlyphCount * glyphSize) return std::nullopt;
  return PrinterFont{width, height};
}

std::optional<QByteArray> loaded(const StateStore& store) {
  const auto text = store.value(StoreKey);
  if (!text) return std::nullopt;
  return QByteArray::fromBase64(text->toLatin1());
}

void store(StateChange& change, const QByteArray& file) {
  change.put(StoreKey, QString::fromLatin1(file.toBase64()));
}

void forget(StateChange& change) { change.remove(StoreKey); }

QString hashHex(QByteArrayView file) {
  return QString::fromLatin1(
      QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex().toUpper());
}

}  // namespace user_font

std::optional<PrinterFont> fontOf(const Device& device, int number) {
  if (number < 1 || number > device.profile->fontCount) return std::nullopt;
  // When a file is stored, its decoded metrics are the answer. A stored file that does not decode
  // gives no font, and the built-in table is not consulted.
  if (number == user_font::Slot)
    if (const auto file = user_font::loaded(device.store)) return user_font::decode(*file);
  const PrinterFont* font = findFont(number);
  if (!font) return std::nullopt;
  return *font;
}
