#pragma once

#include "Currency.h"

#include <QString>

// The checks that turn the text of an amount or number field into the value a driver
// property takes. Each failure throws FeroxError with the message the user reads, so an
// action stops before anything further is sent.

// The largest amount a field may hold, in whole units: 2^40 hundredths of the unit,
// rounded down. Amounts below its negative are refused as well.
inline constexpr std::int64_t MaxFieldAmountUnits = 10995116277;

// An amount typed by the user: "," counts as the decimal point, spaces are ignored,
// and the value is rounded half away from zero to hundredths (a value within 0.00001 of
// a half is taken as the half, so that binary noise never loses a cent). Plain decimal
// notation with an optional exponent only; "inf", "nan" and hexadecimal forms are
// refused. The message names the field by the driver property it feeds:
// "Некорректное значение в поле", a line break, "Summ1" in double quotes.
Currency GetSumm(const QString& text, const QString& fieldName);

// Refuses a text longer than 1024 characters with "Некорректное значение в поле
// "Name""; the characters themselves are not looked at.
void CheckIntStr(const QString& text, const QString& fieldName);

// A number typed with the user's own decimal separator (QLocale()), an optional sign
// and exponent; group separators, "inf" and "nan" are refused with
// ""text" не является числом".
double parseLocaleFloat(const QString& text);
