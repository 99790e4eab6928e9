/*
 * Builds the text lines that list the fiscal storage's non-resettable totals. There is one line
 * per settlement sign for the basic totals, and a headed block per check type for the detailed
 * ones. Labels come from settlementSigns() or fixed texts and pass through PageTexts::translate.
 * Every line is joined by line, whose amount is formatted by formatAmount from the currency's
 * scaled integer.
 */
#include "NonClearableSums.h"

#include "PageTexts.h"
#include "SettlementSigns.h"

#include <QLocale>

namespace non_clearable {
namespace {

// The label, a colon, a blank and the formatted amount; every listed line is built here.
QString line(const QString& label, Currency amount) {
  return QStringLiteral("%1: %2").arg(label, formatAmount(amount));
}

}  // namespace

QString formatAmount(Currency amount) {
  // Kopecks, rounded half away from zero from the currency's 1/10 000 units.
  constexpr std::int64_t PerKopeck = 100;
  const std::int64_t scaled = amount.scaled();
  const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
  // Adding half a kopeck before the integer division rounds half up on the magnitude, so half away
  // from zero overall: a scaled 12345 gives (12345 + 50) / 100 = 123 kopecks.
  const std::int64_t kopecks = (magnitude + PerKopeck / 2) / PerKopeck;
  // The sign is dropped when the amount rounds to zero kopecks: a scaled -49 gives 0 kopecks and
  // prints without a minus.
  const QString sign = scaled < 0 && kopecks != 0 ? QStringLiteral("-") : QString();
  // Whole units before the locale's decimal point, then the remainder padded to two digits: 123
  // kopecks give 1 and 23, and 5 give 0 and 05.
  return sign + QString::number(kopecks / 100) + QLocale().decimalPoint() +
         QStringLiteral("%1").arg(kopecks % 100, 2, 10, QLatin1Char('0'));
}

QString CheckTypeToStr(int checkType) {
  // The correction type has no settlement sign, so it is matched before the sign lookup.
  if (checkType == CorrectionType) return PageTexts::translate(QStringLiteral("коррекции"));
  const SettlementSign* sign = settlementSigns().find(checkType);
  return sign ? PageTexts::translate(sign->genitiveText.toString()) : QString();
}

QString separator() { return QString(25, QLatin1Char('-')); }

QStringList basicLines(const std::array<Currency, 4>& sums) {
  QStringList lines;
  for (const SettlementSign& sign : settlementSigns().entries())
    lines << line(PageTexts::translate(sign.text.toString()), sums[std::size_t(sign.code - 1)]);
  return lines;
}

QStringList detailedLines(int checkType, const std::array<Currency, SumCount>& sums) {
  QStringList lines{QStringLiteral("%1 %2:").arg(
      PageTexts::translate(QStringLiteral("Необн. суммы")), CheckTypeToStr(checkType))};
  if (checkType == CorrectionType) {
    // The labels are padded alike, so that the amounts stand in one column.
    constexpr int labelWidth = 26;
    for (const SettlementSign& sign : settlementSigns().entries())
      lines << line(PageTexts::translate(sign.correctionText.toString())
                        .leftJustified(labelWidth, QLatin1Char(' ')),
                    sums[std::size_t(sign.code - 1)]);
    return lines;
  }
  Currency total;
  for (int i = 0; i < SumCount; ++i) {
    // A field width of -2 left-aligns the number in two characters, so "Summ1" and "Summ16" labels
    // come out the same width.
    lines << line(QStringLiteral("Summ%1").arg(i + 1, -2), sums[std::size_t(i)]);
    total = total + sums[std::size_t(i)];
  }
  lines << separator() << line(QStringLiteral("Total "), total);
  return lines;
}

}  // namespace non_clearable
