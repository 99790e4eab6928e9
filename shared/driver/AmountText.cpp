/*
 * Formats an amount from its scaled integer, so no floating point enters the rounding.
 */
#include "AmountText.h"

#include <QLocale>

QString amountText(Currency amount, bool pointPosition) {
  const std::int64_t scaled = amount.scaled();
  // Integer division truncates toward zero: 12.99 shows "12" and -12.99 shows "-12".
  if (!pointPosition) return QString::number(scaled / Currency::Scale);
  // No binary rounding: the cents are counted on the scaled integer.
  constexpr std::int64_t hundredth = Currency::Scale / 100;
  // Negated as unsigned, so even the most negative scaled value has a magnitude.
  const std::uint64_t magnitude =
      scaled < 0 ? std::uint64_t(0) - std::uint64_t(scaled) : std::uint64_t(scaled);
  const std::uint64_t cents = (magnitude + hundredth / 2) / hundredth;
  // The minus is dropped when the amount rounds to zero cents, so -0.004 shows "0.00", not
  // "-0.00".
  return QStringLiteral("%1%2%3%4")
      .arg(scaled < 0 && cents != 0 ? QStringLiteral("-") : QString())
      .arg(cents / 100)
      .arg(QLocale().decimalPoint())
      .arg(cents % 100, 2, 10, QLatin1Char('0'));
}
