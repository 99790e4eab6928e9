/*
 * A page of report buttons arranged in columns of six, with a result memo below them. Each press
 * clears memResult and then runs the button's action inside run. Most actions are single driver
 * calls taken by member pointer from reportButtons. Opening a shift also lists the key update
 * state when the model is 254. The calculation state report turns driver fields into lines in
 * memResult.
 */
#include "TfmReports.h"

#include "CalculationStateReport.h"
#include "PageFields.h"
#include "PageTexts.h"
#include "PrinterTypes.h"
#include "TDriver.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The model that reports the update of its marking-code check keys when a shift opens.
constexpr std::int32_t KeyUpdatingModel = 254;
// The buttons stand in two columns.
constexpr int ButtonRows = 6;

// A pointer to a member lets the table hold each driver call; std::invoke applies it to Driver()
// when the button is pressed.
struct ReportButton {
  const char* caption;
  const char* method;
  std::int32_t (TFerox::*call)();
};

// The reports that are one call each, in the order the page shows them.
constexpr ReportButton reportButtons[] = {
    {"Снять отчёт по отделам", "PrintDepartmentReport", &TFerox::PrintDepartmentReport},
    {"Закрыть смену", "PrintReportWithCleaning", &TFerox::PrintReportWithCleaning},
    {"Снять отчет по налогам", "PrintTaxReport", &TFerox::PrintTaxReport},
    {"Печать операционных регистров", "PrintOperationReg", &TFerox::PrintOperationReg},
    {"Снять отчёт без гашения", "PrintReportWithoutCleaning", &TFerox::PrintReportWithoutCleaning},
    {"Снять отчёт с гашением в буфер", "PrintZReportInBuffer", &TFerox::PrintZReportInBuffer},
    {"Распечатать отчёт с гашением из буфера", "PrintZReportFromBuffer",
     &TFerox::PrintZReportFromBuffer},
    {"Снять отчёт по кассирам", "PrintCashierReport", &TFerox::PrintCashierReport},
    {"Снять отчёт почасовой", "PrintHourlyReport", &TFerox::PrintHourlyReport},
    {"Снять отчёт по товарам", "PrintWareReport", &TFerox::PrintWareReport},
};

}  // namespace

TfmReports::TfmReports(QWidget* parent) : TPage(parent) {
  memResult = new QPlainTextEdit(this);
  memResult->setObjectName(QStringLiteral("memResult"));
  memResult->setReadOnly(true);
  memResult->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  memResult->setAccessibleName(QStringLiteral("Результат"));

  FButtons = new QGridLayout;
  for (const ReportButton& report : reportButtons)
    addReportButton(QString::fromUtf8(report.caption), QString::fromLatin1(report.method),
                    [call = report.call] { std::invoke(call, Driver()); });
  // These two buttons come after the ten table entries and so take indices 10 and 11: column 1,
  // rows 4 and 5.
  addReportButton(QStringLiteral("Открыть смену"), QStringLiteral("OpenSession"),
                  [this] { openSession(); });
  addReportButton(QStringLiteral("Отчет о состоянии расчетов"),
                  QStringLiteral("FNBuildCalculationStateReport"),
                  [this] { buildCalculationStateReport(); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(FButtons);
  layout->addWidget(memResult, 1);
}

void TfmReports::addReportButton(const QString& caption, const QString& method,
                                 std::function<void()> action) {
  // The object name is "btn" followed by the method name, for example "btnOpenSession".
  QPushButton* button = newButton(this, "btn" + method, caption, method);
  connect(button, &QPushButton::clicked, this, [this, action] {
    run([this, action] {
      // The memo is cleared inside run, just before the action, so only the latest report's lines
      // remain.
      memResult->clear();
      action();
    });
  });
  // The index is the count before this button is added, so buttons fill column 0 top to bottom and
  // then column 1. For example, index 7 goes to row 1, column 1.
  const int index = FButtons->count();
  FButtons->addWidget(button, index % ButtonRows, index / ButtonRows);
}

void TfmReports::openSession() {
  TDriver& driver = Driver();
  Check(driver.OpenSession());
  // Models other than 254 stop once the shift is open.
  if (driver.GetModelID() != KeyUpdatingModel) return;
  // The short status request is made before the key update fields are read and turned into text.
  Check(driver.GetShortECRStatus());
  addResultLine(PageTexts::translate(QStringLiteral("Состояние обновления ключей:")));
  addResultLine(GetUpdateKeysResult(driver.UpdateKeysResultCode(), driver.UpdateKeysStatus()));
}

void TfmReports::buildCalculationStateReport() {
  TDriver& driver = Driver();
  Check(driver.FNBuildCalculationStateReport());
  // FiscalSign is narrowed to 32 bits, and the date and time come from two separate driver fields
  // that are joined into one QDateTime.
  const CalculationState state{driver.DocumentNumber(), std::uint32_t(driver.FiscalSign()),
                               driver.DocumentCount(),
                               QDateTime(driver.Date().date(), driver.Time().time())};
  for (const QString& line : calculationStateLines(state)) addResultLine(line);
}

void TfmReports::addResultLine(const QString& line) { memResult->appendPlainText(line); }
