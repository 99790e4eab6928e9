/*
 * Turns what the driver returns after the storage service calls into report lines and plain text
 * lines. Each public function reads properties filled by the driver call that its header names, so
 * it belongs right after that call. Small helpers do the formatting: codes become two hex digits
 * with their text, 32-bit counters are shown unsigned, amounts in hundredths, and dates show a
 * dash for the zero date. The found-document lines choose a group of lines by DocumentType, and
 * the groups share the document head and the registration lines.
 */
#include "FNStorageReports.h"

#include "FNServiceTexts.h"
#include "PageTexts.h"
#include "PrinterTypes.h"
#include "TDriver.h"

#include <QLocale>

namespace {

// Only the low byte is shown, padded to two lowercase hex digits: 10 gives "0ah, text" and 0x1A3
// gives "a3h, text".
QString hexAndText(int value, const QString& text) {
  return QStringLiteral("%1h, %2").arg(value & 0xFF, 2, 16, QLatin1Char('0')).arg(text);
}

// A part counts as zero when it is invalid or holds the zero value, so a zero date with an invalid
// time still means none, while a real date at midnight does not.
bool isZeroDateTime(const QDateTime& date, const QDateTime& time) {
  const QDate none(1899, 12, 30);
  return (!date.isValid() || date.date() == none) && (!time.isValid() || time.time() == QTime(0, 0));
}

// The bits are reinterpreted, so -1 is shown as 4294967295 rather than as a negative number.
QString unsignedText(std::int32_t value) { return QString::number(std::uint32_t(value)); }

QString amountText(Currency amount) {
  // Integer division drops anything below a hundredth, toward zero, instead of rounding it.
  const std::int64_t hundredths = amount.scaled() / (Currency::Scale / 100);
  // The sign is printed apart from the magnitude, so -5 hundredths reads "-0.05" and -1234 reads
  // "-12.34".
  const std::uint64_t magnitude = std::uint64_t(hundredths < 0 ? -hundredths : hundredths);
  return QStringLiteral("%1%2.%3")
      .arg(hundredths < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 100)
      .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// The first lines of every found document.
void addDocumentHead(ReportWriter& report, TDriver& driver) {
  report.labelled(QStringLiteral("Дата"), FNDateTimeText(driver.Date(), driver.Time()));
  report.labelled(QStringLiteral("Номер ФД"), unsignedText(driver.DocumentNumber()));
  report.labelled(QStringLiteral("Фискальный признак"), unsignedText(driver.FiscalSign()));
}

void addRegistration(ReportWriter& report, TDriver& driver) {
  report.labelled(QStringLiteral("ИНН"), driver.INN());
  report.labelled(QStringLiteral("ИНН ОФД"), driver.INNOFD());
  report.labelled(QStringLiteral("Рег. номер ККТ"), driver.KKTRegistrationNumber());
  AddTaxSystem(report, driver.TaxType());
  AddWorkMode(report, driver.WorkMode(), BitListScope::Status);
  AddWorkModeEx(report, driver.WorkModeEx(), BitListScope::Status);
}

// Kinds of found documents, by DocumentType.
enum FoundType {
  Registration = 1,
  OpenShift = 2,
  Receipt = 3,
  Bso = 4,
  CloseShift = 5,
  CloseFiscalMode = 6,
  Reregistration = 11,
  CalculationState = 21,
  CorrectionReceipt = 31,
};

}  // namespace

QString FNDateTimeText(const QDateTime& date, const QDateTime& time) {
  // The register's zero date stands for no date at all (an empty queue, say).
  if (isZeroDateTime(date, time)) return QStringLiteral("—");
  // The date follows the user's locale, while the time is always 24-hour with seconds.
  return QLocale().toString(date.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         time.time().toString(QStringLiteral("HH:mm:ss"));
}

QStringList notificationExchangeLines(TDriver& driver) {
  // Each template is translated before its placeholders are filled, so a translation has to keep
  // %1 and %2.
  const auto tr = [](const QString& text) { return PageTexts::translate(text); };
  QStringList lines;
  const int state = driver.MessageState();
  lines << tr(QStringLiteral("Состояние передачи уведомлений   : %1, %2")).arg(state).arg(MessageStateToStr(state));
  lines << tr(QStringLiteral("Количество уведомлений в очереди : %1")).arg(driver.MessageCount());
  lines << tr(QStringLiteral("Номер текущего уведомления       : %1")).arg(driver.MessageNumber());
  const QDateTime date = driver.Date();
  const QDateTime time = driver.Time();
  // A zero date here does not get FNDateTimeText's dash: it means that every notification has had
  // its receipt.
  lines << tr(QStringLiteral("Дата и время текущего уведомления: ")) +
               (isZeroDateTime(date, time) ? tr(QStringLiteral("на все уведомления получена квитанция"))
                                           : FNDateTimeText(date, time));
  // FreeMemorySize is shown as a filled share in percent.
  lines << tr(QStringLiteral("Заполн. обл. хранения уведомлений  : %1%")).arg(driver.FreeMemorySize());
  return lines;
}

void addFNStatusLines(ReportWriter& report, TDriver& driver) {
  AddFNLifeState(report, driver.FNLifeState());
  const int current = driver.FNCurrentDocument();
  report.labelled(QStringLiteral("Текущий документ"),
                  hexAndText(current, FNStatusDocumentTypeToStr(current)));
  const int data = driver.FNDocumentData();
  report.labelled(QStringLiteral("Данные документа"), hexAndText(data, FNDocumentDataToStr(data)));
  const int session = driver.FNSessionState();
  report.labelled(QStringLiteral("Состояние смены"),
                  hexAndText(session, FNSessionStateToStr(session)));
  const int warnings = driver.FNWarningFlags();
  // The flags have no text, so the value is shown twice: 9 reads "09h, 9".
  report.labelled(QStringLiteral("Флаги предупреждения"),
                  hexAndText(warnings, QString::number(warnings)));
  report.labelled(QStringLiteral("Дата и время ФН"), FNDateTimeText(driver.Date(), driver.Time()));
  report.labelled(QStringLiteral("Номер ФН"), driver.SerialNumber());
  report.labelled(QStringLiteral("Номер последнего ФД"), unsignedText(driver.DocumentNumber()));
}

void addFoundDocumentLines(ReportWriter& report, TDriver& driver) {
  const int type = driver.DocumentType();
  report.labelled(QStringLiteral("Тип фиск. документа"),
                  QStringLiteral("%1, %2").arg(type).arg(FNFindDocumentTypeToStr(type)));
  report.labelled(QStringLiteral("Получена ли квитанция из ОФД"),
                  ReportWriter::yesNoText(driver.OFDTicketReceived()));
  // A type not listed in FoundType gets only the type line and the ticket line.
  switch (type) {
    case Registration:
    case Reregistration:
      addDocumentHead(report, driver);
      addRegistration(report, driver);
      // Only a re-registration carries a reason: the code as the driver returns it, then the list
      // of reason bits.
      if (type == Reregistration) {
        report.labelled(QStringLiteral("Код причины перерегистрации"),
                        driver.RegistrationReasonCode());
        AddRegistrationReasonCodeEx(report, std::uint32_t(driver.RegistrationReasonCodeEx()));
      }
      return;
    case OpenShift:
    case CloseShift:
      addDocumentHead(report, driver);
      report.labelled(QStringLiteral("Номер смены"), driver.SessionNumber());
      return;
    case Receipt:
    case Bso:
    case CorrectionReceipt:
      addDocumentHead(report, driver);
      report.labelled(QStringLiteral("Тип операции"), driver.OperationType());
      // Summ1 is cut to hundredths, so any finer part of the amount is truncated.
      report.labelled(QStringLiteral("Сумма операции"), amountText(driver.Summ1()));
      return;
    case CloseFiscalMode:
      addDocumentHead(report, driver);
      report.labelled(QStringLiteral("ИНН"), driver.INN());
      report.labelled(QStringLiteral("Рег. номер ККТ"), driver.KKTRegistrationNumber());
      return;
    case CalculationState:
      addDocumentHead(report, driver);
      report.labelled(QStringLiteral("Кол-во неподтвержд. документов"), driver.DocumentCount());
      report.labelled(QStringLiteral("Дата 1-го неподтвержд. документа"),
                      FNDateTimeText(driver.Date2(), driver.Time2()));
      return;
  }
}

void addFreeMemoryLines(ReportWriter& report, TDriver& driver) {
  report.labelled(
      QStringLiteral("Ресурс данных 5 летнего хранения"),
      PageTexts::translate(QStringLiteral("%1 документов")).arg(driver.FN5YearResource()));
  report.labelled(QStringLiteral("Ресурс данных 30 дневного хранения"),
                  PageTexts::translate(QStringLiteral("%1 Кб")).arg(driver.FN30DayResource()));
  const int filled = driver.FNMarkingFillPercentage();
  // A negative percentage leaves this line out.
  if (filled >= 0)
    report.labelled(
        QStringLiteral("Процент заполнения оласти хранения увед. о реализации маркир. товара"),
        QStringLiteral("%1 %").arg(filled));
}

void addFiscalizationLines(ReportWriter& report, TDriver& driver, const QString& ofdInn,
                           int workModeEx) {
  report.labelled(QStringLiteral("ИНН"), driver.INN());
  // The OFD's INN comes from the caller, not from the driver.
  report.labelled(QStringLiteral("ИНН ОФД"), ofdInn);
  report.labelled(QStringLiteral("Рег. номер ККТ"), driver.KKTRegistrationNumber());
  AddTaxSystem(report, driver.TaxType());
  AddWorkMode(report, driver.WorkMode(), BitListScope::Fiscalization);
  AddWorkModeEx(report, workModeEx, BitListScope::Fiscalization);
  // Date and time go on separate lines with no zero-date check, unlike FNDateTimeText.
  report.labelled(QStringLiteral("Дата"),
                  QLocale().toString(driver.Date().date(), QLocale::ShortFormat));
  report.labelled(QStringLiteral("Время"),
                  driver.Time().time().toString(QStringLiteral("HH:mm:ss")));
  const int reason = driver.RegistrationReasonCode();
  report.labelled(QStringLiteral("Код причины перерегистрации"),
                  QStringLiteral("%1, %2").arg(reason).arg(ReasonCodeToStr(reason)));
  AddRegistrationReasonCodeEx(report, std::uint32_t(driver.RegistrationReasonCodeEx()));
  report.labelled(QStringLiteral("Номер ФД"), unsignedText(driver.DocumentNumber()));
  report.labelled(QStringLiteral("Фискальный признак"), unsignedText(driver.FiscalSign()));
}
