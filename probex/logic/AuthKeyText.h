#pragma once

#include <QString>
#include <QStringView>

// The authorization key as the user types it: exactly 32 hexadecimal digits (16 bytes).
// Blanks around it are dropped; anything else makes it no key, so that a short or
// mistyped key never reaches the register.
namespace auth_key_text {

// The key's digits in upper case; throws FeroxError with the reason for any other text.
QString checked(QStringView typed);

}  // namespace auth_key_text
