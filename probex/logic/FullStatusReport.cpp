/*
 * Writes the full status report through ReportWriter while driving the register with one request
 * after another. run calls the sections in a fixed order, and statusSection must come before
 * shortSection because it sets FCapFN, which the later sections read. Most driver calls go through
 * step, which lets events run, checks the stop hook and then checks the result code. A stop ends
 * the report by throwing ReportStopped, which run turns into the last line. The cash register
 * section alone reports its own failures as ReportStopped instead.
 */
#include "FullStatusReport.h"

#include "DeviceInfoReports.h"
#include "DriverErrors.h"
#include "FlagsBlock.h"
#include "PageTexts.h"
#include "ReportWriter.h"
#include "StatusReports.h"
#include "TDriver.h"

namespace {

// The register's answer to a table number past its last table.
constexpr std::int32_t NoSuchTable = 93;
constexpr std::int32_t LastTableNumber = 255;
// Registers are numbered 0 to 255, so each register section reads 256 of them.
constexpr std::int32_t LastRegisterNumber = 255;
constexpr int RegisterNameWidth = 44;
constexpr int RegisterRuleWidth = 54;

// Ends the report with a message of its own as the last line.
struct ReportStopped {
  QString message;
};

// For example, register 7 named "Итог" with value "1.00" gives " ··7.Итог" padded to 44
// characters, then " : 1.00". The number is padded to 3 places and a longer name is not cut.
QString registerLine(std::int32_t number, const QString& name, const QString& value) {
  return QLatin1Char(' ') + QString::number(number).rightJustified(3, QLatin1Char(' ')) +
         QLatin1Char('.') + name.leftJustified(RegisterNameWidth, QLatin1Char(' ')) +
         QStringLiteral(" : ") + value;
}

// The first failing table call ends the sweep, so no further table is read: "no such
// table" is its normal end, any other code a failure of the report.
bool stopSweepAt(std::int32_t code) {
  if (code != NoSuchTable) TDriver::Check(code);
  return false;
}

}  // namespace

QString FullStatusReport::declinedByUserText() {
  return PageTexts::translate(QStringLiteral("<Прервано пользователем>"));
}

QString FullStatusReport::stoppedByErrorText(std::int32_t code, const QString& description) {
  return PageTexts::translate(QStringLiteral("<Прервано в результате ошибки: %1 %2>"))
      .arg(code)
      .arg(description);
}

// Unlike the other two last lines, this text is not translated.
QString FullStatusReport::silentAbortText() { return QStringLiteral("Operation aborted"); }

FullStatusReport::FullStatusReport(TDriver& driver, ReportWriter& report, Hooks hooks)
    : FDriver(driver), FReport(report), FHooks(std::move(hooks)) {}

bool FullStatusReport::run() {
  FReport.raw(QString());
  FReport.separator();
  FReport.heading(QStringLiteral("Полное состояние"));
  FReport.separator();
  try {
    statusSection();
    shortSection();
    metricsSection();
    tablesSection();
    cashRegistersSection();
    operationRegistersSection();
  } catch (const ReportStopped& stop) {
    FReport.raw(stop.message);
    return false;
  } catch (const SilentAbort&) {
    FReport.raw(silentAbortText());
    return false;
  }
  // The closing separator is written only when every section has finished.
  FReport.separator();
  return true;
}

void FullStatusReport::stopIfRequested() {
  if (FHooks.stopRequested()) throw ReportStopped{declinedByUserText()};
}

void FullStatusReport::step(std::int32_t resultCode) {
  // Events run first so that a stop clicked during the last call is seen before the code is
  // checked. If a stop was asked for, the stop message wins over a failing code. step(0) is only a
  // stop point.
  FHooks.processEvents();
  stopIfRequested();
  TDriver::Check(resultCode);
}

void FullStatusReport::statusSection() {
  step(FDriver.GetDeviceMetrics());
  step(FDriver.GetECRStatus());
  // The cash-core capability is read right after the status request, before step(0) lets events
  // run and before CapFN is read.
  const bool cashCore = FDriver.CapCashCore();
  step(0);
  FCapFN = FDriver.CapFN();
  addECRStatusLines(FReport, FDriver, StatusReportForm::Full, {FCapFN, cashCore});
  // The ASPD line needs a cash core. The two damaged-record lines also need a register without a
  // fiscal storage.
  if (cashCore) {
    FReport.yesNo(QStringLiteral("Режим АСПД"), FDriver.IsASPDMode());
    if (!FCapFN) {
      FReport.yesNo(QStringLiteral("Повреждены 3 или более записей"),
                    FDriver.IsCorruptedFMRecords());
      FReport.yesNo(QStringLiteral("Повреждена запись фискализации"),
                    FDriver.IsCorruptedFiscalizationInfo());
    }
  }
  FReport.separator();
}

void FullStatusReport::shortSection() {
  // Each section requests the device metrics again before its own request.
  step(FDriver.GetDeviceMetrics());
  step(FDriver.GetShortECRStatus());
  addShortStatusLines(FReport, FDriver, StatusReportForm::Full);
  if (!FCapFN) {
    // The fiscal memory and electronic journal error codes exist only without a fiscal storage.
    FReport.labelled(QStringLiteral("Ошибка ФП"), FDriver.FMResultCode());
    FReport.labelled(QStringLiteral("Ошибка ЭКЛЗ"), FDriver.EKLZResultCode());
  }
  addFlagsBlock(FReport, FDriver, FCapFN);
  FReport.separator();
}

void FullStatusReport::metricsSection() {
  step(FDriver.GetDeviceMetrics());
  addDeviceMetricsLines(FReport, FDriver, CodePageForm::NumberOnly);
}

void FullStatusReport::tablesSection() {
  FReport.raw(QString());
  FReport.separator();
  FReport.heading(QStringLiteral("ТАБЛИЦЫ:"));
  FReport.separator();
  // A table number is one byte, so a register that never says "no such table" still
  // ends the sweep.
  for (std::int32_t table = 1; table <= LastTableNumber; ++table)
    if (!addTable(table)) return;
}

// Sets the table number, then GetTableStruct, whose RowNumber and FieldNumber bound the loops
// below. A table with zero rows or zero fields writes only its heading. Each field takes
// GetFieldStruct and then ReadTable; ReadTable runs only when the first call succeeded, and a
// failure of either call ends the sweep.
bool FullStatusReport::addTable(std::int32_t table) {
  step(0);
  FDriver.setTableNumber(table);
  if (const std::int32_t code = FDriver.GetTableStruct(); code != 0) return stopSweepAt(code);
  const std::int32_t rows = FDriver.RowNumber();
  const std::int32_t fields = FDriver.FieldNumber();
  FReport.raw(QString());
  FReport.separator();
  FReport.plain(PageTexts::translate(QStringLiteral("ТАБЛИЦА %1. %2. Рядов:%3 Полей:%4"))
                    .arg(QString::number(FDriver.TableNumber()), FDriver.TableName(),
                       QString::number(rows), QString::number(fields)));
  FReport.heading(QStringLiteral("Ряд.Поле. Наименование:Значение"));
  FReport.separator();
  for (std::int32_t row = 1; row <= rows; ++row) {
    for (std::int32_t field = 1; field <= fields; ++field) {
      step(0);
      FDriver.setRowNumber(row);
      FDriver.setFieldNumber(field);
      std::int32_t code = FDriver.GetFieldStruct();
      if (code == 0) code = FDriver.ReadTable();
      if (code != 0) return stopSweepAt(code);
      // For example, row 1, field 3 gives " 01.03. name:value". Numbers above 99 keep all their
      // digits.
      FReport.raw(QStringLiteral(" %1.%2. %3:%4")
                      .arg(QString::number(row).rightJustified(2, QLatin1Char('0')),
                           QString::number(field).rightJustified(2, QLatin1Char('0')),
                           FDriver.FieldName(), FDriver.ValueOfFieldString()));
    }
    FReport.separator();
  }
  return true;
}

// Stops are checked before each read, and events run after each line. A failed read is not passed
// to TDriver::Check. It ends the report with stoppedByErrorText, built from the driver's own code
// and description.
void FullStatusReport::cashRegistersSection() {
  FReport.raw(QString());
  FReport.heading(QStringLiteral("ДЕНЕЖНЫЕ РЕГИСТРЫ:"));
  // A space, then a rule of 54 dashes.
  FReport.raw(QLatin1Char(' ') + QString(RegisterRuleWidth, QLatin1Char('-')));
  for (std::int32_t number = 0; number <= LastRegisterNumber; ++number) {
    stopIfRequested();
    FDriver.setRegisterNumber(number);
    if (FDriver.GetCashReg() != 0)
      throw ReportStopped{stoppedByErrorText(FDriver.ResultCode(), FDriver.ResultCodeDescription())};
    FReport.raw(registerLine(number, FDriver.NameCashReg(),
                             FDriver.AmountToStr(FDriver.ContentsOfCashRegister())));
    FHooks.processEvents();
  }
}

void FullStatusReport::operationRegistersSection() {
  FReport.raw(QString());
  FReport.separator();
  FReport.heading(QStringLiteral("ОПЕРАЦИОННЫЕ РЕГИСТРЫ:"));
  FReport.separator();
  for (std::int32_t number = 0; number <= LastRegisterNumber; ++number) {
    FDriver.setRegisterNumber(number);
    // Unlike the cash registers, a failure here goes through step and so through TDriver::Check.
    step(FDriver.GetOperationReg());
    FReport.raw(registerLine(
        number, FDriver.NameOperationReg(),
        FDriver.AmountToStr(Currency::fromUnits(FDriver.ContentsOfOperationRegister()))));
  }
}
