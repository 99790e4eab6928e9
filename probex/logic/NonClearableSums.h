#pragma once

#include "Currency.h"

#include <QString>
#include <QStringList>

#include <array>

// The texts of the fiscal storage's non-resettable totals, as the page lists them.
namespace non_clearable {

// The types are the settlement signs' codes (tag 1054), 1 to 4, and this one for the
// corrections.
constexpr int CorrectionType = 5;  // CheckType of the corrections
constexpr int SumCount = 16;

// An amount with two decimals in the system's number format, computed from the currency's
// own count, never through a double.
QString formatAmount(Currency amount);

// CheckType in the genitive ("прихода"); empty for an unknown type.
QString CheckTypeToStr(int checkType);

// Income, return of income, expense and return of expense, one line each: sum n is the
// settlement sign n's.
QStringList basicLines(const std::array<Currency, 4>& sums);

// One type's detailed totals: a heading, then the four corrections for the correction
// type, or the sixteen sums, a separator and their total for the others.
QStringList detailedLines(int checkType, const std::array<Currency, SumCount>& sums);

// The line between blocks and before a total.
QString separator();

}  // namespace non_clearable
