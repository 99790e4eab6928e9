/*
 * Checks a typed authorization key and normalizes it to upper-case hexadecimal.
 */
#include "AuthKeyText.h"

#include "FeroxError.h"

#include <algorithm>

namespace auth_key_text {
namespace {

constexpr int KeyDigits = 32;

bool isHexDigit(QChar c) {
  const char16_t u = c.unicode();
  // Only ASCII hex digits pass, so full-width or other Unicode digits are rejected.
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

}  // namespace

QString checked(QStringView typed) {
  const QStringView key = typed.trimmed();
  // Trimming comes first, so " 0123456789abcdef0123456789abcdef " passes and returns the digits in
  // upper case; 31 or 33 digits, or any inner blank, fail.
  const bool wellFormed = key.size() == KeyDigits && std::all_of(key.begin(), key.end(), isHexDigit);
  if (!wellFormed)
    throw FeroxError(QStringLiteral(
        "Ключ авторизации должен состоять ровно из 32 шестнадцатеричных цифр (16 байт)"));
  return key.toString().toUpper();
}

}  // namespace auth_key_text
