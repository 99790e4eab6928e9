/*
 * Writes the short status request's lines through a ReportWriter, from values the driver holds
 * after GetShortECRStatus. addShortStatusLines serves both the page's long report and the full
 * report's section. addShortStatusReport wraps it with the key update lines, the last print result
 * and the flags block.
 */
#include "FlagsBlock.h"
#include "PageTexts.h"
#include "ReportWriter.h"
#include "StatusReports.h"
#include "StatusTexts.h"
#include "TDriver.h"

#include <QLocale>

namespace {

// The model whose status carries the marking-code key update.
constexpr std::int32_t KeyUpdatingModel = 254;

// The long form always writes two decimals, so 12.5 becomes 12.50 with the locale's separator. The
// full form lets QLocale choose the shorter 12.5.
QString voltageText(double volts, StatusReportForm form) {
  return form == StatusReportForm::Long ? QLocale().toString(volts, 'f', 2)
                                        : QLocale().toString(volts);
}

// For status 13 (binary 1101) the status line adds "Требуется обновление", because bit 0 is set
// and bit 1 is clear, and the count line shows 3.
void addKeyUpdateLines(ReportWriter& report, TDriver& driver) {
  const std::int32_t resultCode = driver.UpdateKeysResultCode();
  const std::int32_t status = driver.UpdateKeysStatus();
  report.labelled(QStringLiteral("Код ошибки при обновлении ключей"),
                  QStringLiteral("%1, %2").arg(resultCode).arg(
                      StatusTexts::keyUpdateResultText(resultCode, status)));
  report.labelled(QStringLiteral("Статус обновления ключей"),
                  QStringLiteral("%1, %2").arg(status).arg(StatusTexts::keyUpdateStatusText(status)));
  report.labelled(QStringLiteral("Кол-во обновленных ключей"), StatusTexts::updatedKeyCount(status));
}

}  // namespace

void addShortStatusLines(ReportWriter& report, TDriver& driver, StatusReportForm form) {
  // A raw empty line carries no leading space and parts this section from what comes before it.
  report.raw(QString());
  report.separator();
  report.heading(QStringLiteral("Краткий запрос состояния:"));
  report.separator();
  report.heading(QStringLiteral("Режим: "));
  // Raw adds no space, so the value line supplies its own to stay in the indented column.
  report.raw(QStringLiteral(" %1, %2")
                 .arg(driver.ECRMode())
                 .arg(PageTexts::translate(driver.ECRModeDescription())));
  report.separator();
  report.labelled(QStringLiteral("Подрежим"),
                  QStringLiteral("%1, %2")
                      .arg(driver.ECRAdvancedMode())
                      .arg(PageTexts::translate(driver.ECRAdvancedModeDescription())));
  report.labelled(QStringLiteral("Статус режима"), driver.ECRModeStatus());
  report.labelled(QStringLiteral("Количество операций в чеке"), driver.QuantityOfOperations());
  report.labelled(QStringLiteral("Напряжение батареи, В"),
                  voltageText(driver.BatteryVoltage(), form));
  report.labelled(QStringLiteral("Напряжение источника, В"),
                  voltageText(driver.PowerSourceVoltage(), form));
  // The full form ends here, so the previous mode and the head temperature appear only in the long
  // form.
  if (form == StatusReportForm::Full) return;
  report.labelled(QStringLiteral("Предыдущий режим ККТ"), driver.PreviousECRMode());
  report.labelled(QStringLiteral("Температура ТПГ"), driver.PrinterHeadTemperature());
}

void addShortStatusReport(ReportWriter& report, TDriver& driver) {
  const bool capFN = driver.CapFN();
  const bool keyUpdating = driver.GetModelID() == KeyUpdatingModel;
  const bool capLastPrintResult = driver.CapLastPrintResult();
  addShortStatusLines(report, driver, StatusReportForm::Long);
  if (keyUpdating) addKeyUpdateLines(report, driver);
  if (capLastPrintResult)
    report.labelled(QStringLiteral("Результат последней печати"), driver.LastPrintResult());
  addFlagsBlock(report, driver, capFN);
  report.separator();
}
