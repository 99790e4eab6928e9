/*
 * Builds the result lines of the marking-code page from the values the driver returned. Each coded
 * line shows a label, the value and its text from MarkingCodeTexts, and multi-line texts joined by
 * "\r\n" are split so that each of their lines becomes its own list entry.
 */
#include "MarkingCodeReports.h"

#include "HexText.h"
#include "MarkingCodeTexts.h"

namespace {

// This is the server code after which a reason, read from serverCheckingStatus, is shown instead
// of the checking status.
constexpr int ReplyRefused = 32;

QStringList split(const QString& joined) { return joined.split(QStringLiteral("\r\n")); }

QString coded(const QString& label, int value, const QString& text) {
  return QStringLiteral("%1%2, %3").arg(label).arg(value).arg(text);
}

}  // namespace

QStringList markingCheckLines(const MarkingCheckValues& v, CheckAction action) {
  // A local result of -1 gives no lines at all, whatever the server code holds.
  if (v.localResult == -1) return {};
  QStringList lines;
  lines << QStringLiteral("Статус локальной проверки    : %1").arg(v.localResult);
  lines << split(CheckItemLocalResultToStr(v.localResult));
  lines << coded(QStringLiteral("Результат локальной проверки : "), v.localError,
                 CheckItemLocalErrorToStr(v.localError));
  lines << coded(QStringLiteral("Распознанный тип КМ          : "), v.markingType2, MarkingTypeToStr2(v.markingType2));
  // A server code of -1 ends the list after the local-check lines.
  if (v.serverErrorCode == -1) return lines;
  lines << coded(QStringLiteral("Код ответа ФН на команду онлайн-проверки: "), v.serverErrorCode,
                 KMServerErrorCodeToStr(v.serverErrorCode));
  // Code 0 adds the checking status, its bit lines and the server TLV hex. Code 32 adds the
  // reason. Any other code adds only its own line, whose text is empty unless the code is 255.
  if (v.serverErrorCode == 0) {
    lines << QStringLiteral("Результат проверки КМ        : %1").arg(v.serverCheckingStatus);
    lines << split(KMServerCheckingStatusToStr(v.serverCheckingStatus));
    lines << QStringLiteral("Реквизиты ответа сервера     : ") + v.serverTlvHex;
  } else if (v.serverErrorCode == ReplyRefused) {
    // The two labels differ only in the blanks before the colon.
    const QString label = action == CheckAction::SendBarcode ? QStringLiteral("Причина ошибки               : ")
                                                             : QStringLiteral("Причина ошибки             : ");
    lines << coded(label, v.serverCheckingStatus, ReasonErrorToStr(v.serverCheckingStatus));
  }
  return lines;
}

QStringList savedCheckResultLines(int serverCheckingStatus) {
  // Gives the saved status line followed by one line for each status bit.
  return QStringList{QStringLiteral("Сохраненный результат проверки КМ: %1").arg(serverCheckingStatus)} +
         split(KMServerCheckingStatusToStr(serverCheckingStatus));
}

QStringList markingWorkStatusLines(const MarkingWorkStatus& s) {
  return {
      coded(QStringLiteral("Состояние проверки КМ               : "), s.checkStatus, MCCheckStatusToStr(s.checkStatus)),
      coded(QStringLiteral("Сост. по форм. уведомления          : "), s.notificationStatus,
            MCNotificationStatusToStr(s.notificationStatus)),
      QStringLiteral("Флаги разрешения команд работы с КМ : %1").arg(s.commandFlags),
      QStringLiteral("Кол-во сохр. результатов проверки КМ: %1").arg(s.checkResultSavedCount),
      QStringLiteral("Кол-во КМ, вкл. в уведомление о реализации: %1").arg(s.realizationCount),
      coded(QStringLiteral("Заполнение области хранения уведомлений   : "), s.storageSize,
            MCStorageSizeToStr(s.storageSize)),
      QStringLiteral("Количество уведомлений в очереди: %1").arg(s.messageCount),
  };
}

QStringList notificationLines(std::int32_t number, std::uint16_t checksum, const QByteArray& data) {
  return {QStringLiteral("Уведомление: %1").arg(number), QStringLiteral("CRC: %1").arg(checksum),
          QStringLiteral("Данные:"), bytesToHexText(data)};
}
