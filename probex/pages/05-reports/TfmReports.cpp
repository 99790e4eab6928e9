/*
 * Builds the reports page: one button for each reportButtons entry, then shift opening and the
 * settlement-state report, and a result box. addReportButton names each button after its driver
 * method and clears memResult before the action runs. Table buttons call their method through a
 * member pointer and ignore its result; the two custom actions check each call and write lines
 * into memResult.
 */
#include "TfmReports.h"

#include "CalculationStateReport.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "PrinterTypes.h"
#include "ReportMemo.h"
#include "TDriver.h"

namespace {

// The model that reports the update of its marking-code check keys when a shift opens.
constexpr std::int32_t KeyUpdatingModel = 254;

struct ReportButton {
  const char* caption;
  DriverMethod method;
};

// The reports that are one call each, in the order the page shows them.
constexpr ReportButton reportButtons[] = {
    {"Снять отчёт по отделам", &TFerox::PrintDepartmentReport},
    {"Закрыть смену", &TFerox::PrintReportWithCleaning},
    {"Снять отчет по налогам", &TFerox::PrintTaxReport},
    {"Печать операционных регистров", &TFerox::PrintOperationReg},
    {"Снять отчёт без гашения", &TFerox::PrintReportWithoutCleaning},
    {"Снять отчёт с гашением в буфер", &TFerox::PrintZReportInBuffer},
    {"Распечатать отчёт с гашением из буфера", &TFerox::PrintZReportFromBuffer},
    {"Снять отчёт по кассирам", &TFerox::PrintCashierReport},
    {"Снять отчёт почасовой", &TFerox::PrintHourlyReport},
    {"Снять отчёт по товарам", &TFerox::PrintWareReport},
};

}  // namespace

TfmReports::TfmReports(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.buttonColumns(2);
  for (const ReportButton& report : reportButtons)
    addReportButton(form, QString::fromUtf8(report.caption), report.method,
                    [method = report.method] { (Driver().*method)(); });
  addReportButton(form, QStringLiteral("Открыть смену"), &TFerox::OpenSession,
                  [this] { openSession(); });
  addReportButton(form, QStringLiteral("Отчет о состоянии расчетов"),
                  &TFerox::FNBuildCalculationStateReport, [this] { buildCalculationStateReport(); });
  memResult = form.add(Field::report(QStringLiteral("memResult"), QStringLiteral("Результат")));
}

void TfmReports::addReportButton(PageForm& form, const QString& caption, DriverMethod method,
                                 std::function<void()> action) {
  const QString name = QStringLiteral("btn") + driverMethodName(method);
  form.add(Button::action(name, caption, {method}, [this, action] {
    // Clearing first keeps an earlier press's output out of this one.
    memResult->startReport();
    action();
  }));
}

void TfmReports::openSession() {
  TDriver& driver = Driver();
  Check(driver.OpenSession());
  // Only KeyUpdatingModel goes on to report key updates; other models stop once the shift is open.
  if (driver.GetModelID() != KeyUpdatingModel) return;
  // Called before the two key-update getters are read below.
  Check(driver.GetShortECRStatus());
  memResult->addLine(PageTexts::translate(QStringLiteral("Состояние обновления ключей:")));
  memResult->addLine(GetUpdateKeysResult(driver.UpdateKeysResultCode(), driver.UpdateKeysStatus()));
}

void TfmReports::buildCalculationStateReport() {
  TDriver& driver = Driver();
  Check(driver.FNBuildCalculationStateReport());
  // The timestamp joins the date part of Date() with the time part of Time(); the fiscal sign is
  // narrowed to 32 bits.
  const CalculationState state{driver.DocumentNumber(), std::uint32_t(driver.FiscalSign()),
                               driver.DocumentCount(),
                               QDateTime(driver.Date().date(), driver.Time().time())};
  for (const QString& line : calculationStateLines(state)) memResult->addLine(line);
}
