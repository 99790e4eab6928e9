/*
 * Builds each page once from Qt's decoder by decoding the 128 upper bytes one at a time into a
 * lookup string for decode and a reverse hash for encode. windows1251 and ibm866 each keep one
 * static instance, built on first call.
 */
#include "EightBitCodePage.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr char Unknown = '?';

}  // namespace

EightBitCodePage::EightBitCodePage(const char* name) {
  // Stateless, so each one-byte decode starts fresh and leaves nothing pending for the next byte.
  QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const QString character = decoder.decode(QByteArray(1, char(byte)));
    // A byte the page leaves out may come back as the C1 control character of its number
    // (0x98 of windows-1251 does): that is no character of the page either.
    const bool defined = character.size() == 1 && character[0] != QChar::ReplacementCharacter &&
                         !(character[0].unicode() >= 0x80 && character[0].unicode() <= 0x9F);
    // Every byte gets a slot, so upperHalf_ holds 128 characters that decode indexes by code −
    // 0x80; only defined characters enter the reverse hash.
    upperHalf_ += defined ? character[0] : QChar(Unknown);
    if (defined) bytes_.insert(character[0].unicode(), char(byte));
  }
}

const EightBitCodePage& EightBitCodePage::windows1251() {
  static const EightBitCodePage page("windows-1251");
  return page;
}

const EightBitCodePage& EightBitCodePage::ibm866() {
  static const EightBitCodePage page("IBM866");
  return page;
}

QByteArray EightBitCodePage::encode(QStringView text) const {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit < 0x80) {
      bytes += char(unit);
      continue;
    }
    // A high surrogate followed by a low one is a character outside any 8-bit page: both units are
    // consumed and one '?' is written.
    const bool pair =
        QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (pair) ++i;
    bytes += pair ? Unknown : bytes_.value(unit, Unknown);
  }
  return bytes;
}

QString EightBitCodePage::decode(QByteArrayView bytes) const {
  QString text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text += code < 0x80 ? QChar(code) : upperHalf_[code - 0x80];
  }
  return text;
}

bool EightBitCodePage::contains(QChar character) const {
  return character.unicode() < 0x80 || bytes_.contains(character.unicode());
}

bool EightBitCodePage::fits(QStringView text) const {
  return std::ranges::all_of(text, [this](QChar character) { return contains(character); });
}
