/*
 * Lays out a memo and a column of buttons, most of which make one driver request and then turn the
 * driver's state into an aligned report. The local report helper joins a TFerox method and a line
 * writer into a button action that goes through showReport, so each report first checks its
 * request and only then writes its lines. Reset is a plain driver call, the driver version is a
 * report with no request, and the tables button opens the driver's own dialog over the main
 * window.
 */
#include "TfmDeviceStatus.h"

#include "DeviceInfoReports.h"
#include "PageForm.h"
#include "ReportMemo.h"
#include "ReportWriter.h"
#include "StatusReports.h"
#include "TDriver.h"


namespace {

// Column widths shared by every report on this page.
constexpr ReportWidths DeviceStatusWidths{26, 33, 40};

}  // namespace

TfmDeviceStatus::TfmDeviceStatus(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Отчет")));
  form.column();
  form.buttonColumns(1);
  // The closure keeps the method pointer and the writer by value, because the buttons call it long
  // after the constructor has returned.
  const auto report = [this](std::int32_t (TFerox::*request)(), Report lines) {
    return [this, request, lines] {
      showReport([request, lines](ReportWriter& writer, TDriver& driver) {
        // The lines are written only after the request has passed Check, so they read the state
        // that very call left in the driver.
        Check((driver.*request)());
        lines(writer, driver);
      });
    };
  };
  form.add(Button::action(QStringLiteral("btnGetECRStatus"), QStringLiteral("Длинный запрос"),
                          {&TFerox::GetECRStatus},
                          report(&TFerox::GetECRStatus, addLongStatusReport)));
  form.add(Button::action(QStringLiteral("btnGetShortECRStatus"), QStringLiteral("Краткий запрос"),
                          {&TFerox::GetShortECRStatus},
                          report(&TFerox::GetShortECRStatus, addShortStatusReport)));
  form.add(Button::action(QStringLiteral("btnGetDeviceMetrics"),
                          QStringLiteral("Параметры устройства"), {&TFerox::GetDeviceMetrics},
                          report(&TFerox::GetDeviceMetrics, [](ReportWriter& writer, TDriver& driver) {
                            addDeviceMetricsLines(writer, driver, CodePageForm::WithName);
                          })));
  form.add(Button::call(QStringLiteral("btnResetECR"), QStringLiteral("Сбросить состояние"),
                        &TFerox::ResetECR));
  form.add(Button::action(QStringLiteral("btnModelParams"), QStringLiteral("Параметры модели"),
                          {&TFerox::ReadModelParam},
                          report(&TFerox::GetDeviceMetrics, addModelParamsReport)));
  form.add(Button::reading(QStringLiteral("btnDriverVersion"), QStringLiteral("Версия драйвера"),
                           PropertyId::DriverVersion,
                           [this] { showReport(addDriverVersionReport); }));
  form.add(Button::action(QStringLiteral("btnShowTablesDlg"), QStringLiteral("Таблицы..."),
                          {&TFerox::ShowTablesDlg}, [this] { showTables(); }));
  form.add(Button::action(QStringLiteral("btnErrorDescriptions"), QStringLiteral("Описания ошибок"),
                          {&TFerox::ReadErrorDescription},
                          report(&TFerox::GetDeviceMetrics, addErrorDescriptionsReport)));
  form.add(Button::action(QStringLiteral("btnReadSerialNumber"), QStringLiteral("Заводской номер"),
                          {&TFerox::ReadSerialNumber},
                          [this] { showReport(addSerialNumberReport); }));
}

void TfmDeviceStatus::showReport(const Report& report) {
  Memo->startReport();
  ReportLines lines(DeviceStatusWidths);
  // Lines are gathered in ReportLines and reach the memo in one call once the whole report is
  // written, not line by line.
  report(lines.writer(), Driver());
  Memo->showLines(lines.lines());
}

void TfmDeviceStatus::showTables() {
  // The top-level window's handle: asking a page inside it for one would turn the page
  // into a native window of its own.
  Driver().setParentWnd(std::int32_t(window()->winId()));
  Driver().ShowTablesDlg();
}
