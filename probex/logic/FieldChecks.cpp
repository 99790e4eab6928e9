#include "FieldChecks.h"

#include "FeroxError.h"
#include "FieldValues.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr qsizetype MaxCheckedLength = 1024;

// Digits with at most one decimal point and an optional exponent: the forms a float
// field takes, and none of the extras a C library would also read (inf, nan, hex).
QRegularExpression plainDecimal(QChar point) {
  return QRegularExpression(QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$")
                                .arg(QRegularExpression::escape(QString(point))));
}

// The text in plain decimal notation with the given point, as a finite number.
std::optional<double> plainDecimalValue(const QString& text, QChar point) {
  if (!plainDecimal(point).match(text).hasMatch()) return std::nullopt;
  QString normalized = text;
  normalized.replace(point, QLatin1Char('.'));
  bool ok = false;
  const double value = QLocale::c().toDouble(normalized, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Hundredths, half away from zero; the value is first moved 0.00001 away from zero and
// a remainder above 0.49999 of a step counts as a half.
std::int64_t roundToHundredths(double value) {
  const double direction = value < 0 ? -1.0 : 1.0;
  const double steps = (value + direction * 0.00001) / 0.01;
  double whole = std::trunc(steps);
  if (std::fabs(steps - whole) > 0.49999) whole += direction;
  return static_cast<std::int64_t>(whole);
}

}  // namespace

Currency GetSumm(const QString& text, const QString& fieldName) {
  QString plain = text;
  plain.replace(QLatin1Char(','), QLatin1Char('.'));
  plain.remove(QLatin1Char(' '));
  const auto value = plainDecimalValue(plain, QLatin1Char('.'));
  if (!value || std::fabs(*value) > double(MaxFieldAmountUnits))
    throw FeroxError(QStringLiteral("Некорректное значение в поле\n\"%1\"").arg(fieldName));
  return Currency::fromScaled(roundToHundredths(*value) * (Currency::Scale / 100));
}

void CheckIntStr(const QString& text, const QString& fieldName) {
  if (text.size() > MaxCheckedLength) throw FeroxError(invalidFieldMessage(fieldName));
}

double parseLocaleFloat(const QString& text) {
  const auto value = plainDecimalValue(text.trimmed(), QLocale().decimalPoint().front());
  if (!value) throw FeroxError(QStringLiteral("\"%1\" не является числом").arg(text));
  return *value;
}
