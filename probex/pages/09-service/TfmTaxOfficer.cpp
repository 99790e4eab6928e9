/*
 * Gathers the register's tax-inspector commands on one page of fields bound to driver properties.
 * Each button first asks tax_inspector_confirmation for consent: fiscalization through
 * confirmFiscalization, the others through confirm with WithoutLock::Proceed. It then sends the
 * fields its command needs, calls the driver and, on a zero result, writes the returned values
 * back into the fields. The three range commands share showRange, so the register's answer
 * replaces the dates and session numbers the user entered.
 */
#include "TfmTaxOfficer.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "StorageFields.h"
#include "TDriver.h"
#include "TaxInspectorConfirmation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

namespace {

using tax_inspector_confirmation::WithoutLock;

constexpr int MaxPasswordLength = 100;

// What the register gave back, or "не задан" for an empty detail.
QString shownOrUnset(const QString& text) {
  // Applied to RNM and INN after the fiscalization parameters are read.
  return text.isEmpty() ? QStringLiteral("не задан") : text;
}

QString localeDate(const QDateTime& date) {
  // Only the date part is shown, in the system locale's short format; the time of day is dropped.
  return QLocale().toString(date.date(), QLocale::ShortFormat);
}

}  // namespace

TfmTaxOfficer::TfmTaxOfficer(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtNewPasswordTI =
      form.add(Field::edit(QStringLiteral("edtNewPasswordTI"), QStringLiteral("Новый пароль НИ:"),
                           PropertyId::NewPasswordTI)
                   .text(QStringLiteral("0"))
                   .maxLength(MaxPasswordLength));
  edtRNM = form.add(Field::edit(QStringLiteral("edtRNM"), QStringLiteral("РНМ:"), PropertyId::RNM)
                        .text(QStringLiteral("0")));
  edtINN = form.add(Field::edit(QStringLiteral("edtINN"), QStringLiteral("ИНН:"), PropertyId::INN)
                        .text(QStringLiteral("0")));
  // Password, RNM and INN accept digit keys only, and each starts at "0".
  for (QLineEdit* digits : {edtNewPasswordTI, edtRNM, edtINN}) acceptDigitKeysOnly(*digits);
  // The registration number ranges from 0 to 16, and the session bounds below from 0 to 9999.
  seRegistrationNumber =
      form.add(Field::spin(QStringLiteral("seRegistrationNumber"),
                           QStringLiteral("Номер фискализации:"), PropertyId::RegistrationNumber)
                   .range(0, 16));
  edtFreeRegistration = form.add(Field::output(
      QStringLiteral("edtFreeRegistration"), QStringLiteral("Количество оставшихся фискализаций:"),
      PropertyId::FreeRegistration));
  edtSessionNumber = form.add(Field::output(QStringLiteral("edtSessionNumber"),
                                            QStringLiteral("Номер смены перед фискализацией:"),
                                            PropertyId::SessionNumber));
  edtDate = form.add(Field::output(QStringLiteral("edtDate"), QStringLiteral("Дата фискализации:"),
                                   PropertyId::Date));
  seFirstSessionNumber =
      form.add(Field::spin(QStringLiteral("seFirstSessionNumber"),
                           QStringLiteral("Начальная смена:"), PropertyId::FirstSessionNumber)
                   .range(0, 9999));
  seLastSessionNumber =
      form.add(Field::spin(QStringLiteral("seLastSessionNumber"), QStringLiteral("Конечная смена:"),
                           PropertyId::LastSessionNumber)
                   .range(0, 9999));
  dtpFirstSessionDate =
      form.add(Field::date(QStringLiteral("dtpFirstSessionDate"), QStringLiteral("Начальная дата:"),
                           PropertyId::FirstSessionDate));
  dtpLastSessionDate =
      form.add(Field::date(QStringLiteral("dtpLastSessionDate"), QStringLiteral("Конечная дата:"),
                           PropertyId::LastSessionDate));
  cbReportType = form.add(Field::list(
      QStringLiteral("cbReportType"), QStringLiteral("Тип отчета:"), PropertyId::ReportType,
      QStringList{QStringLiteral("короткий"), QStringLiteral("длинный")}));
  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnFiscalization"), QStringLiteral("Фискализация"),
                          {&TFerox::Fiscalization}, [this] {
                            // fiscalize runs only once confirmFiscalization has returned.
                            tax_inspector_confirmation::confirmFiscalization(this);
                            fiscalize();
                          }));
  addAction(form, QStringLiteral("btnGetFiscalizationParameters"),
            QStringLiteral("Параметры фискализации"), &TFerox::GetFiscalizationParameters,
            [this] { fiscalizationParameters(); });
  addAction(form, QStringLiteral("btnGetRangeDatesAndSessions"),
            QStringLiteral("Получить диапазон дат и смен"), &TFerox::GetRangeDatesAndSessions,
            [this] { rangeDatesAndSessions(); });
  addAction(form, QStringLiteral("btnFiscalReportForDatesRange"),
            QStringLiteral("Отчёт по диапазону дат"), &TFerox::FiscalReportForDatesRange,
            [this] { reportForDates(); });
  addAction(form, QStringLiteral("btnFiscalReportForSessionRange"),
            QStringLiteral("Отчёт по диапазону смен"), &TFerox::FiscalReportForSessionRange,
            [this] { reportForSessions(); });
  // These two commands need no fields, so their steps call the driver directly.
  addAction(form, QStringLiteral("btnInterruptFullReport"), QStringLiteral("Прервать полный отчёт"),
            &TFerox::InterruptFullReport, [] { Driver().InterruptFullReport(); });
  addAction(form, QStringLiteral("btnPrintOperationalTaxReport"),
            QStringLiteral("Оперативный отчет НИ"), &TFerox::PrintOperationalTaxReport,
            [] { Driver().PrintOperationalTaxReport(); });
}

void TfmTaxOfficer::addAction(PageForm& form, const QString& name, const QString& caption,
                              DriverMethod method, const std::function<void()>& step) {
  // step is captured by value, so the button keeps its own copy of the function after addAction
  // returns.
  form.add(Button::action(name, caption, {method}, [this, step] {
    tax_inspector_confirmation::confirm(this, WithoutLock::Proceed);
    step();
  }));
}

void TfmTaxOfficer::fiscalize() {
  // Only password, RNM and INN go to the driver; the registration number spin is filled from the
  // reply.
  field_binding::send({edtNewPasswordTI, edtRNM, edtINN});
  TDriver& driver = Driver();
  if (driver.Fiscalization() != 0) {
    // On failure all three results are cleared, so none from an earlier fiscalization stays.
    for (QLineEdit* result : {edtFreeRegistration, edtSessionNumber, edtDate}) result->clear();
    return;
  }
  seRegistrationNumber->setValue(driver.RegistrationNumber());
  field_binding::show({edtFreeRegistration, edtSessionNumber});
  edtDate->setText(localeDate(driver.Date()));
}

void TfmTaxOfficer::fiscalizationParameters() {
  // The registration number is the query's only input from the page.
  field_binding::send({seRegistrationNumber});
  TDriver& driver = Driver();
  if (driver.GetFiscalizationParameters() != 0) {
    // A failure clears the date and session number only; password, RNM and INN keep what was
    // typed.
    edtDate->clear();
    edtSessionNumber->clear();
    return;
  }
  // On success the password field is overwritten with the driver's value too.
  field_binding::show({edtNewPasswordTI, edtSessionNumber});
  edtRNM->setText(shownOrUnset(driver.RNM()));
  edtINN->setText(shownOrUnset(driver.INN()));
  edtDate->setText(localeDate(driver.Date()));
}

void TfmTaxOfficer::rangeDatesAndSessions() {
  // No field is sent before this query; on success showRange fills all four range fields.
  if (Driver().GetRangeDatesAndSessions() == 0) showRange();
}

void TfmTaxOfficer::reportForDates() {
  field_binding::send({cbReportType, dtpFirstSessionDate, dtpLastSessionDate});
  // The type and date range are sent; on success showRange replaces both ranges with the driver's
  // values.
  if (Driver().FiscalReportForDatesRange() == 0) showRange();
}

void TfmTaxOfficer::reportForSessions() {
  field_binding::send({cbReportType, seFirstSessionNumber, seLastSessionNumber});
  if (Driver().FiscalReportForSessionRange() == 0) showRange();
}

void TfmTaxOfficer::showRange() {
  TDriver& driver = Driver();
  seFirstSessionNumber->setValue(driver.FirstSessionNumber());
  seLastSessionNumber->setValue(driver.LastSessionNumber());
  // The date pickers take only the date part of the returned values.
  dtpFirstSessionDate->setDate(driver.FirstSessionDate().date());
  dtpLastSessionDate->setDate(driver.LastSessionDate().date());
}
