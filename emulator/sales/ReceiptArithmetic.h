#pragma once

#include "Currency.h"

#include <cstdint>
#include <optional>

// The register's money arithmetic: exact in the currency type, rounded once per result to
// a whole kopeck, half away from zero. Quantities are held in millionths.
namespace arithmetic {

constexpr std::int64_t QuantityScale = 1'000'000;
// The largest amount one operation or payment may carry: ten digits of roubles.
constexpr Currency MaxAmount = Currency::fromUnits(9'999'999'999);

// A quantity from the caller's floating-point value, rounded to millionths; none when it
// is not positive or larger than 9 999 999.
std::optional<std::int64_t> quantity(double value);
// A percentage from the caller's floating-point value, in hundredths of a percent; none
// when it is negative, 100 or more, or not a number.
std::optional<int> percent(double value);

bool isWholeKopecks(Currency amount);
// Price × quantity, rounded to a kopeck; none past MaxAmount.
std::optional<Currency> itemSum(Currency price, std::int64_t quantityMillionths);
// The share of amount given in hundredths of a percent, rounded to a kopeck.
Currency percentOf(Currency amount, int hundredthsOfPercent);
// The tax contained in an amount that includes it, at a rate in hundredths of a percent
// (2000 for 20%): amount × rate / (100% + rate), rounded to a kopeck.
Currency includedTax(Currency amount, int rateHundredths);
// part × numerator / denominator, rounded to a kopeck; 0 when denominator is 0.
Currency proportion(Currency part, Currency numerator, Currency denominator);

}  // namespace arithmetic
