#pragma once

#include <QString>

#include <cstdint>

// The text as a decimal 32-bit integer (surrounding blanks allowed). Throws FeroxError,
// the conversion error the user reads, for anything else.
std::int32_t parseInteger(const QString& text);

// The text as a decimal number from 0 to 4294967295 (surrounding blanks allowed), as
// document numbers and fiscal signs run. Throws FeroxError for anything else.
std::uint32_t parseUnsigned32(const QString& text);
