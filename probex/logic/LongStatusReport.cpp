/*
 * Writes the device status into a ReportWriter as sections in a fixed order: mode, software,
 * document and counters, the flags block, then the fiscal-memory lines. addECRStatusLines is
 * shared by the Long and Full forms, and addLongStatusReport adds the cash-core and SKNO sections
 * after it. StatusCapabilities decides which lines appear: with capFN set, the FM software lines,
 * the registration counts, the free FM records and the whole fiscal-memory section are left out.
 * Each value is read from the driver's properties at the moment its line is written.
 */
#include "FlagsBlock.h"
#include "PageTexts.h"
#include "ReportWriter.h"
#include "StatusReports.h"
#include "StatusTexts.h"
#include "TDriver.h"

namespace {

void addModeLines(ReportWriter& report, TDriver& driver, StatusReportForm form) {
  report.raw(QString());
  report.separator();
  report.heading(QStringLiteral("Запрос состояния:"));
  report.separator();
  report.heading(QStringLiteral("Режим: "));
  // The Long form indents the mode line by two blanks and any other form by one, so the same
  // driver values line up differently in the two reports.
  const QString indent = form == StatusReportForm::Long ? QStringLiteral("  ") : QStringLiteral(" ");
  report.raw(indent + QStringLiteral("%1, %2")
                          .arg(driver.ECRMode())
                          .arg(PageTexts::translate(driver.ECRModeDescription())));
  report.separator();
}

void addSoftwareLines(ReportWriter& report, TDriver& driver, const StatusCapabilities& caps) {
  using StatusTexts::shortDateText;
  report.labelled(QStringLiteral("Версия ПО"), driver.ECRSoftVersion());
  report.labelled(QStringLiteral("Сборка ПО"), driver.ECRBuild());
  report.labelled(QStringLiteral("Дата ПО"), shortDateText(driver.ECRSoftDate()));
  // With capFN set the section ends after the ECR software lines, and neither the separator nor
  // the FM software lines are written.
  if (caps.capFN) return;
  report.separator();
  report.labelled(QStringLiteral("Версия ПО ФП"), driver.FMSoftVersion());
  report.labelled(QStringLiteral("Сборка ПО ФП"), driver.FMBuild());
  report.labelled(QStringLiteral("Дата ПО ФП"), shortDateText(driver.FMSoftDate()));
}

void addDocumentLines(ReportWriter& report, TDriver& driver, StatusReportForm form,
                      const StatusCapabilities& caps) {
  report.separator();
  report.labelled(QStringLiteral("Подрежим"),
                  QStringLiteral("%1, %2")
                      .arg(driver.ECRAdvancedMode())
                      .arg(PageTexts::translate(driver.ECRAdvancedModeDescription())));
  report.labelled(QStringLiteral("Статус режима"), driver.ECRModeStatus());
  report.labelled(QStringLiteral("Номер ККМ в зале"), driver.LogicalNumber());
  report.labelled(QStringLiteral("Номер документа"), driver.OpenDocumentNumber());
  const std::int32_t port = driver.PortNumber();
  // In the Long form the port number is followed by its interface text, as "number, text"; other
  // forms show only the number.
  report.labelled(QStringLiteral("Интерфейс подключения"),
                  form == StatusReportForm::Long
                      ? QStringLiteral("%1, %2").arg(port).arg(
                            StatusTexts::connectionInterfaceText(port))
                      : QString::number(port));
  if (!caps.capFN) {
    report.labelled(QStringLiteral("Количество фискализаций"), driver.RegistrationNumber());
    report.labelled(QStringLiteral("Осталось фискализаций"), driver.FreeRegistration());
  }
  report.labelled(QStringLiteral("Последняя закрытая смена"), driver.SessionNumber());
  if (!caps.capFN)
    report.labelled(QStringLiteral("Свободных записей в ФП"), driver.FreeRecordInFM());
  report.labelled(QStringLiteral("Дата"), StatusTexts::shortDateText(driver.Date()));
  report.labelled(QStringLiteral("Время"), StatusTexts::timeText(driver.Time()));
  // The serial number is left out only in a form other than Long when capFN is set.
  if (form == StatusReportForm::Long || !caps.capFN)
    report.labelled(QStringLiteral("Заводской номер"),
                    StatusTexts::serialNumberText(driver.SerialNumber()));
  report.labelled(QStringLiteral("ИНН"), StatusTexts::innText(driver.INN()));
}

void addFiscalMemoryLines(ReportWriter& report, TDriver& driver, StatusReportForm form,
                          const StatusCapabilities& caps) {
  // With capFN set nothing is written here, not even the separator.
  if (caps.capFN) return;
  report.separator();
  report.labelled(QStringLiteral("Флаги ФП"), StatusTexts::flagsText(driver.FMFlags(), 2));
  // The extra FM flags appear only in the Full form on a cash-core device.
  if (form == StatusReportForm::Full && caps.cashCore)
    report.labelled(QStringLiteral("Доп. Флаги ФП"), StatusTexts::flagsText(driver.FMFlagsEx(), 2));
  report.separator();
  report.yesNo(QStringLiteral("24 часа в ФП кончились"), driver.IsFM24HoursOver());
  report.yesNo(QStringLiteral("Смена в ФП открыта"), driver.IsFMSessionOpen());
  report.yesNo(QStringLiteral("Последняя запись в ФП повреждена"), driver.IsLastFMRecordCorrupted());
  // The value is negated because the line asks whether the charge is above 80 %, so a low battery
  // prints as no.
  report.yesNo(QStringLiteral("Батарея ФП заряжена более 80 %"), !driver.IsBatteryLow());
  report.yesNo(QStringLiteral("Переполнение ФП"), driver.FMOverflow());
  report.yesNo(QStringLiteral("ФП2 есть"), driver.FM2IsPresent());
  report.yesNo(QStringLiteral("ФП1 есть"), driver.FM1IsPresent());
}

void addCashCoreLines(ReportWriter& report, TDriver& driver, const StatusCapabilities& caps) {
  report.separator();
  report.yesNo(QStringLiteral("Режим АСПД"), driver.IsASPDMode());
  report.yesNo(QStringLiteral("Блокировка ККТ по неверному паролю НИ"),
               driver.IsBlockedByWrongTaxPassword());
  // With capFN set the cash-core section stops after its two mode lines.
  if (caps.capFN) return;
  report.yesNo(QStringLiteral("Повреждены 3 или более записей"), driver.IsCorruptedFMRecords());
  report.yesNo(QStringLiteral("Повреждена запись фискализации"),
               driver.IsCorruptedFiscalizationInfo());
  report.labelled(QStringLiteral("Тип последней записи ФП"),
                  StatusTexts::lastFMRecordTypeText(driver.LastFMRecordType()));
}

}  // namespace

void addECRStatusLines(ReportWriter& report, TDriver& driver, StatusReportForm form,
                       const StatusCapabilities& caps) {
  // The sections appear on the report in this call order; addFlagsBlock receives only the capFN
  // flag.
  addModeLines(report, driver, form);
  addSoftwareLines(report, driver, caps);
  addDocumentLines(report, driver, form, caps);
  addFlagsBlock(report, driver, caps.capFN);
  addFiscalMemoryLines(report, driver, form, caps);
}

void addLongStatusReport(ReportWriter& report, TDriver& driver) {
  // The status is read before the model parameters, whose reads overwrite nothing of it.
  const StatusCapabilities caps{driver.CapFN(), driver.CapCashCore()};
  const bool capSKNO = driver.CapSKNO();
  addECRStatusLines(report, driver, StatusReportForm::Long, caps);
  // The cash-core lines follow the whole status block and come before the closing separator.
  if (caps.cashCore) addCashCoreLines(report, driver, caps);
  report.separator();
  // Each SKNO status line is written raw, after the closing separator.
  if (capSKNO)
    for (const QString& line : StatusTexts::sknoStatusLines(driver.SKNOStatus())) report.raw(line);
}
