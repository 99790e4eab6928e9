/*
 * A page of query buttons beside a ReportMemo. Most buttons hand a Report function to showReport,
 * which starts the memo, writes the report into ReportLines using the page's column widths and
 * then shows all the lines at once. Reports that depend on device fields first make the matching
 * status or metrics request so they read fresh values. The reset and tables buttons call the
 * driver directly. Every button runs its action through run.
 */
#include "TfmDeviceStatus.h"

#include "DeviceInfoReports.h"
#include "PageButton.h"
#include "ReportMemo.h"
#include "ReportWriter.h"
#include "StatusReports.h"
#include "TDriver.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These column widths apply to every report on this page.
constexpr ReportWidths DeviceStatusWidths{26, 33, 40};

}  // namespace

TfmDeviceStatus::TfmDeviceStatus(QWidget* parent)
    : TPage(parent), Memo(new ReportMemo(this)), FButtons(new QVBoxLayout) {
  setObjectName(QStringLiteral("fmDeviceStatus"));
  setWindowTitle(QStringLiteral("Запросы"));
  addButton(QStringLiteral("btnGetECRStatus"), QStringLiteral("Длинный запрос"),
            QStringLiteral("GetECRStatus"), [this] {
              showReport([](ReportWriter& report, TDriver& driver) {
                Check(driver.GetECRStatus());
                addLongStatusReport(report, driver);
              });
            });
  addButton(QStringLiteral("btnGetShortECRStatus"), QStringLiteral("Краткий запрос"),
            QStringLiteral("GetShortECRStatus"), [this] {
              showReport([](ReportWriter& report, TDriver& driver) {
                Check(driver.GetShortECRStatus());
                addShortStatusReport(report, driver);
              });
            });
  addButton(QStringLiteral("btnGetDeviceMetrics"), QStringLiteral("Параметры устройства"),
            QStringLiteral("GetDeviceMetrics"), [this] {
              showReport([](ReportWriter& report, TDriver& driver) {
                Check(driver.GetDeviceMetrics());
                addDeviceMetricsLines(report, driver, CodePageForm::WithName);
              });
            });
  // Reset shows no report, so whatever the memo last showed stays in place.
  addButton(QStringLiteral("btnResetECR"), QStringLiteral("Сбросить состояние"),
            QStringLiteral("ResetECR"), [] { Driver().ResetECR(); });
  addButton(QStringLiteral("btnModelParams"), QStringLiteral("Параметры модели"),
            QStringLiteral("ReadModelParam"), [this] {
              showReport([](ReportWriter& report, TDriver& driver) {
                // Model parameters, like the error descriptions below, are read after the same
                // GetDeviceMetrics request that the device parameters button uses.
                Check(driver.GetDeviceMetrics());
                addModelParamsReport(report, driver);
              });
            });
  addButton(QStringLiteral("btnDriverVersion"), QStringLiteral("Версия драйвера"),
            QStringLiteral("DriverVersion"), [this] { showReport(addDriverVersionReport); });
  addButton(QStringLiteral("btnShowTablesDlg"), QStringLiteral("Таблицы..."),
            QStringLiteral("ShowTablesDlg"), [this] { showTables(); });
  addButton(QStringLiteral("btnErrorDescriptions"), QStringLiteral("Описания ошибок"),
            QStringLiteral("ReadErrorDescription"), [this] {
              showReport([](ReportWriter& report, TDriver& driver) {
                Check(driver.GetDeviceMetrics());
                addErrorDescriptionsReport(report, driver);
              });
            });
  addButton(QStringLiteral("btnReadSerialNumber"), QStringLiteral("Заводской номер"),
            QStringLiteral("ReadSerialNumber"), [this] { showReport(addSerialNumberReport); });
  // The stretch after the last button keeps the column of buttons at the top.
  FButtons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Memo, 1);
  layout->addLayout(FButtons);
}

void TfmDeviceStatus::addButton(const QString& name, const QString& caption, const QString& hint,
                                std::function<void()> action) {
  QPushButton* button = makePageButton(this, name, caption, hint);
  // The action is copied into the lambda because the std::function parameter ends with this call.
  connect(button, &QPushButton::clicked, this, [this, action] { run(action); });
  FButtons->addWidget(button);
}

void TfmDeviceStatus::showReport(const Report& report) {
  Memo->startReport();
  ReportLines lines(DeviceStatusWidths);
  // The report writes into a local ReportLines, and the memo receives the lines only after the
  // report function returns.
  report(lines.writer(), Driver());
  Memo->showLines(lines.lines());
}

void TfmDeviceStatus::showTables() {
  // The top-level window's handle: asking a page inside it for one would turn the page
  // into a native window of its own.
  Driver().setParentWnd(std::int32_t(window()->winId()));
  Driver().ShowTablesDlg();
}
