#pragma once

#include "TFerox.h"

#include <QString>

#include <functional>

// The raw command scan of "Команда": every one-byte command code from 00 to FF, each sent
// alone as hex text, skipping 16, a reset that would wipe the register's memory. A
// code the register answers 55 to is reported as two lower-case hex digits; a failure of
// the link (a negative result) is reported as "Error: " and the code's hex and ends the
// scan. The scan also ends, between two codes, when stopRequested says so.
void scanUnsupportedCommands(TFerox& driver, const std::function<bool()>& stopRequested,
                             const std::function<void(const QString& line)>& report);

// A number as "%.2x" writes it: lower-case hex digits, at least two; a negative number as
// its 32-bit pattern.
QString lowerHexCode(std::int32_t code);
