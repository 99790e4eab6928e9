#pragma once

#include "TagValueType.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// Turning the text of the tag pages' fields into the values the driver's tag properties
// take. Every refusal throws FeroxError with the message the user reads
// ("Некорректное значение в поле "Name""), so nothing is cut short or wrapped around.

// Telephone numbers typed into one field: items separated by commas outside double
// quotes, each trimmed and unquoted; blanks inside a number stay part of it. Empty items
// are dropped.
QStringList splitPhones(const QString& text);

// The integer value of a tag of type Byte, UInt16 or UInt32, checked against the range of
// its type; the 32 bits the driver's TagValueInt carries.
std::int32_t tagIntegerValue(TagValueType type, const QString& text, const QString& fieldName);

// A number typed in decimal as its lowest `length` bytes, least significant first; the
// length must be 1 to 8 and the number fit it.
QByteArray tagBinaryValue(const QString& text, int length, const QString& fieldName);

// A number typed for a byte tag (0 to 255).
std::int32_t byteValue(const QString& text, const QString& fieldName);

// A cashless amount in kopecks: "," or "." as the decimal point, at most four decimals,
// halves of a kopeck to the even one; never through binary floating point.
std::int64_t amountInKopecks(const QString& text, const QString& fieldName);
