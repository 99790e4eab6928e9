/*
 * Formats the fiscal storage's unconfirmed-settlement state as four aligned report lines.
 */
#include "CalculationStateReport.h"

#include "PageTexts.h"

#include <QLocale>

namespace {

QString reportLine(const char* label, const QString& value) {
  // The label is translated before padding, so the colon lines up in either language; a label
  // longer than 24 characters is not cut, and it pushes its colon further right.
  return ' ' + PageTexts::translate(QString::fromUtf8(label)).leftJustified(24) + ": " + value;
}

QString localeDateTime(const QDateTime& moment) {
  // A default-constructed QLocale follows the application's default locale, while the time is
  // always 24-hour HH:mm:ss.
  const QLocale locale;
  return locale.toString(moment.date(), QLocale::ShortFormat) + ' ' +
         moment.time().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

QStringList calculationStateLines(const CalculationState& state) {
  return {
      reportLine("Номер ФД", QString::number(state.documentNumber)),
      reportLine("Фискальный признак", QString::number(state.fiscalSign)),
      reportLine("Кол-во неподтвержденных документов", QString::number(state.documentCount)),
      reportLine("Дата первого неподтвержденного документа",
                 localeDateTime(state.firstUnconfirmed)),
  };
}
