/*
 * Builds the user-facing texts of the wizard's checks from plain values; each function stands
 * alone and keeps no state.
 */
#include "StatusTexts.h"

namespace Enrolla {

QString TimeDifferenceText(std::int64_t seconds) {
  if (seconds == 0) return QStringLiteral("время совпадает");
  // Sign and magnitude are split so that the remainder is never negative. For example, 130 gives
  // "2 мин. 10 сек.", 59 gives " 59 сек." with its leading blank, and 60 gives "1 мин. 0 сек.".
  const QString sign = seconds < 0 ? QStringLiteral("-") : QString();
  const std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
  const std::int64_t minutes = magnitude / 60;
  const QString secondsPart = QString::number(magnitude % 60) + QStringLiteral(" сек.");
  if (minutes > 0)
    return sign + QString::number(minutes) + QStringLiteral(" мин.") + u' ' + secondsPart;
  return u' ' + sign + secondsPart;
}

StatusVerdict CheckStatusVerdict(bool shiftClosed, std::int32_t waitingDocuments) {
  // An open shift is reported before any waiting documents.
  if (!shiftClosed) return StatusVerdict::ShiftOpen;
  return waitingDocuments > 0 ? StatusVerdict::DocumentsWaiting : StatusVerdict::Ready;
}

QString CheckStatusText(StatusVerdict verdict, std::int32_t waitingDocuments) {
  switch (verdict) {
    case StatusVerdict::Ready:
      return QStringLiteral(
          "Смена закрыта. Все сообщения отправлены в ОФД.\r\nНажмите \"Далее\" для продолжения");
    case StatusVerdict::DocumentsWaiting:
      return QStringLiteral(
                 "Внимание! Есть неотправленные сообщения для ОФД (%1 шт.)\r\nПродолжение "
                 "невозможно")
          .arg(waitingDocuments);
    case StatusVerdict::ShiftOpen:
      return QStringLiteral("Внимание! Смена не закрыта.\r\nПродолжение невозможно");
  }
  // This is reached only for a value outside the three enumerators.
  return {};
}

QString OFDExchangeStateText(const OFDExchangeState& state) {
  // Only exactly 0 counts as done; any other count, negative included, lists the state.
  if (state.waitingDocuments == 0)
    return QStringLiteral("Все документы успешно отправлены в ОФД\r\nНажмите \"Далее\"");
  QStringList lines{QStringLiteral("Кол-во неотправленных документов в ОФД: ") +
                    QString::number(state.waitingDocuments)};
  lines << (state.connected ? QStringLiteral("Связь с ОФД есть, документы отправляются")
                            : QStringLiteral("Нет связи с ОФД"));
  if (!state.latestExchange.isEmpty())
    lines << QStringLiteral("Последний обмен: ") + state.latestExchange;
  // The advice to check the Internet connection is added only when the register has no link to its
  // OFD.
  if (!state.connected) lines << QStringLiteral("Проверьте настройки соединения с Интернет");
  return lines.join(QStringLiteral("\r\n"));
}

QString FailedLinesText(const QList<FailedLine>& lines) {
  QStringList named;
  for (const FailedLine& line : lines)
    named << QStringLiteral("строка %1: ошибка %2, %3")
                 .arg(line.number)
                 .arg(line.resultCode)
                 .arg(line.description);
  // The heading counts the entries given, and each entry follows on its own CRLF-separated line.
  return QStringLiteral("Не все строки чека напечатаны (%1 из них):\r\n").arg(lines.size()) +
         named.join(QStringLiteral("\r\n"));
}

}  // namespace Enrolla
