#include "NonClearableSums.h"

#include "PageTexts.h"

#include <QLocale>

namespace non_clearable {
namespace {

QString line(const QString& label, Currency amount) {
  return QStringLiteral("%1: %2").arg(label, formatAmount(amount));
}

}  // namespace

QString formatAmount(Currency amount) {
  // Kopecks, rounded half away from zero from the currency's 1/10 000 units.
  constexpr std::int64_t PerKopeck = 100;
  const std::int64_t scaled = amount.scaled();
  const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
  const std::int64_t kopecks = (magnitude + PerKopeck / 2) / PerKopeck;
  const QString sign = scaled < 0 && kopecks != 0 ? QStringLiteral("-") : QString();
  return sign + QString::number(kopecks / 100) + QLocale().decimalPoint() +
         QStringLiteral("%1").arg(kopecks % 100, 2, 10, QLatin1Char('0'));
}

QString CheckTypeToStr(int checkType) {
  static const char* const genitive[] = {"прихода", "возврата прихода", "расхода",
                                         "возврата расхода", "коррекции"};
  if (checkType < 1 || checkType > CorrectionType) return {};
  return PageTexts::translate(QString::fromUtf8(genitive[checkType - 1]));
}

QString separator() { return QString(25, QLatin1Char('-')); }

QStringList basicLines(const std::array<Currency, 4>& sums) {
  static const char* const labels[] = {"Приход", "Возврат прихода", "Расход", "Возврат расхода"};
  QStringList lines;
  for (std::size_t i = 0; i < sums.size(); ++i)
    lines << line(PageTexts::translate(QString::fromUtf8(labels[i])), sums[i]);
  return lines;
}

QStringList detailedLines(int checkType, const std::array<Currency, SumCount>& sums) {
  QStringList lines{QStringLiteral("%1 %2:").arg(PageTexts::translate(QStringLiteral("Необн. суммы")),
                                                 CheckTypeToStr(checkType))};
  if (checkType == CorrectionType) {
    static const char* const corrections[] = {"Коррекция прихода", "Коррекция возврата прихода",
                                              "Коррекция расхода", "Коррекция возврата расхода"};
    constexpr int labelWidth = 26;
    for (std::size_t i = 0; i < std::size(corrections); ++i)
      lines << line(PageTexts::translate(QString::fromUtf8(corrections[i]))
                        .leftJustified(labelWidth, QLatin1Char(' ')),
                    sums[i]);
    return lines;
  }
  Currency total;
  for (int i = 0; i < SumCount; ++i) {
    lines << line(QStringLiteral("Summ%1").arg(i + 1, -2), sums[std::size_t(i)]);
    total = total + sums[std::size_t(i)];
  }
  lines << separator() << line(QStringLiteral("Total "), total);
  return lines;
}

}  // namespace non_clearable
