/*
 * Money arithmetic for receipts. Every operation multiplies exact scaled currency values in 128
 * bits and divides once, so each result is rounded to a whole kopeck half away from zero. The
 * kopecks helper turns that kopeck count back into a Currency. quantity and percent turn the
 * caller's floating-point values into the integer millionths and hundredths that itemSum and
 * percentOf expect.
 */
#include "ReceiptArithmetic.h"

#include <cmath>

namespace arithmetic {
namespace {

// The number of scaled units in one kopeck. Dividing by it, or by a multiple of it, yields a
// kopeck count.
constexpr std::int64_t Kopeck = Currency::Scale / 100;
constexpr double MaxQuantity = 9'999'999;

// n / d rounded half away from zero; d is positive.
__int128 roundedDivision(__int128 n, __int128 d) {
  // The sign is split off so that halves round away from zero in both directions: 7/2 gives
  // (7+1)/2 = 4, and -7/2 gives -((7+1)/2) = -4.
  return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

// The count is narrowed to 64 bits here, so callers must keep it in range; itemSum checks this
// against MaxAmount.
Currency kopecks(__int128 count) { return Currency::fromScaled(std::int64_t(count * Kopeck)); }

}  // namespace

std::optional<std::int64_t> quantity(double value) {
  // NaN, infinity, zero, negative values and values over the maximum are refused before the
  // multiplication.
  if (!std::isfinite(value) || value <= 0 || value > MaxQuantity) return std::nullopt;
  const auto millionths = std::int64_t(std::llround(value * QuantityScale));
  // A tiny positive value such as 0.0000004 rounds to zero millionths and is refused as well.
  if (millionths <= 0) return std::nullopt;
  return millionths;
}

std::optional<int> percent(double value) {
  if (!std::isfinite(value) || value < 0 || value >= 100) return std::nullopt;
  // Rounds half away from zero, so 12.345 gives 1234.5, which becomes 1235 hundredths.
  return int(std::lround(value * 100));
}

bool isWholeKopecks(Currency amount) { return amount.scaled() % Kopeck == 0; }

std::optional<Currency> itemSum(Currency price, std::int64_t quantityMillionths) {
  // Both factors are converted to 128 bits before multiplying, because scaled price times
  // millionths can pass 64 bits.
  const __int128 product = __int128(price.scaled()) * quantityMillionths;
  // Dividing by kopeck × QuantityScale yields kopecks. For example, 10.50 × 0.333 (333000
  // millionths) gives 1050 × 0.333 = 349.65, which rounds to 350 kopecks, or 3.50.
  const __int128 count = roundedDivision(product, __int128(Kopeck) * QuantityScale);
  // The limit is checked in 128 bits, before kopecks narrows the value.
  if (count * Kopeck > MaxAmount.scaled() || count * Kopeck < -MaxAmount.scaled())
    return std::nullopt;
  return kopecks(count);
}

Currency percentOf(Currency amount, int hundredthsOfPercent) {
  // For example, 123.45 at 1050 hundredths (10.5%) gives 12345 × 1050 / 10000 = 1296.225, so 1296
  // kopecks. No range check is made here.
  return kopecks(roundedDivision(__int128(amount.scaled()) * hundredthsOfPercent, 10000 * Kopeck));
}

Currency includedTax(Currency amount, int rateHundredths) {
  // A zero or negative rate yields zero tax.
  if (rateHundredths <= 0) return Currency();
  // For example, 120.00 at rate 2000 gives 12000 × 2000 / 12000 = 2000 kopecks, or 20.00.
  return kopecks(roundedDivision(__int128(amount.scaled()) * rateHundredths,
                                 __int128(10000 + rateHundredths) * Kopeck));
}

Currency proportion(Currency part, Currency numerator, Currency denominator) {
  if (denominator.scaled() == 0) return Currency();
  __int128 n = __int128(part.scaled()) * numerator.scaled();
  __int128 d = denominator.scaled();
  // The signs are moved into the numerator because roundedDivision needs a positive divisor.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  return kopecks(roundedDivision(n, d * Kopeck));
}

}  // namespace arithmetic
