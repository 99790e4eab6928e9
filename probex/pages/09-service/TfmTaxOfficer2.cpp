/*
 * Builds the page for the protected journal's short reports, by a range of shifts or of dates, and
 * for reading its activation parameters. The constructor lays out the input fields, then the
 * output fields, then a column of buttons, each added through addAction, which calls
 * tax_inspector_confirmation::confirm before running its step. Each step copies its input fields
 * to the driver with field_binding::send and calls one driver method. A result of 0 fills the
 * outputs; any other result empties them all through clearResults.
 */
#include "TfmTaxOfficer2.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"
#include "TaxInspectorConfirmation.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

namespace {

// Upper bound of both shift spin boxes. Their lower bound is 0 and they start at 1.
constexpr int MaxSession = 9999;

}  // namespace

TfmTaxOfficer2::TfmTaxOfficer2(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  seFirstSessionNumber =
      form.add(Field::spin(QStringLiteral("seFirstSessionNumber"),
                           QStringLiteral("Начальная смена:"), PropertyId::FirstSessionNumber)
                   .range(0, MaxSession)
                   .value(1));
  seLastSessionNumber =
      form.add(Field::spin(QStringLiteral("seLastSessionNumber"), QStringLiteral("Конечная смена:"),
                           PropertyId::LastSessionNumber)
                   .range(0, MaxSession)
                   .value(1));
  dtpFirstSessionDate =
      form.add(Field::date(QStringLiteral("dtpFirstSessionDate"), QStringLiteral("Начальная дата:"),
                           PropertyId::FirstSessionDate));
  dtpLastSessionDate =
      form.add(Field::date(QStringLiteral("dtpLastSessionDate"), QStringLiteral("Конечная дата:"),
                           PropertyId::LastSessionDate));
  // Limited to 1..16 and starting at 1. It is the only input that activationParameters sends.
  seRegistrationNumber =
      form.add(Field::spin(QStringLiteral("seRegistrationNumber"), QStringLiteral("№ активизации:"),
                           PropertyId::RegistrationNumber)
                   .range(1, 16)
                   .value(1));
  // Output-only fields. They are filled by field_binding::show or setText after a successful call
  // and emptied together by clearResults.
  edtSessionNumber =
      form.add(Field::output(QStringLiteral("edtSessionNumber"), QStringLiteral("Номер смены:"),
                             PropertyId::SessionNumber));
  edtSumm1 = form.add(
      Field::output(QStringLiteral("edtSumm1"), QStringLiteral("Продажа:"), PropertyId::Summ1));
  edtSumm2 = form.add(
      Field::output(QStringLiteral("edtSumm2"), QStringLiteral("Покупка:"), PropertyId::Summ2));
  edtSumm3 = form.add(Field::output(QStringLiteral("edtSumm3"), QStringLiteral("Возврат продаж:"),
                                    PropertyId::Summ3));
  edtSumm4 = form.add(Field::output(QStringLiteral("edtSumm4"), QStringLiteral("Возврат покупок:"),
                                    PropertyId::Summ4));
  edtECRDate = form.add(
      Field::output(QStringLiteral("edtECRDate"), QStringLiteral("Дата:"), PropertyId::Date));
  edtEKLZNumber = form.add(Field::output(
      QStringLiteral("edtEKLZNumber"), QStringLiteral("Регистр. номер:"), PropertyId::EKLZNumber));
  form.column();
  form.buttonColumns(1);
  // Each button names the driver method it stands for and the step that runs it. The lambdas
  // capture this, so they call the page's own members.
  addAction(form, QStringLiteral("btnGetShortReportInSessionRange"),
            QStringLiteral("Запрос короткого отчета по диапазону смен"),
            &TFerox::GetShortReportInSessionRange, [this] { reportForSessions(); });
  addAction(form, QStringLiteral("btnGetShortReportInDatesRange"),
            QStringLiteral("Запрос короткого отчета по диапазону дат"),
            &TFerox::GetShortReportInDatesRange, [this] { reportForDates(); });
  addAction(form, QStringLiteral("btnReadEKLZActivizationParams"),
            QStringLiteral("Чтение параметров активизации ЭКЛЗ"),
            &TFerox::ReadEKLZActivizationParams, [this] { activationParameters(); });
}

// The journal page asks on every model: its reports are no part of the inspector page's
// lock-free shortcut.
void TfmTaxOfficer2::addAction(PageForm& form, const QString& name, const QString& caption,
                               DriverMethod method, const std::function<void()>& step) {
  // step is a reference that may be bound to a temporary made at the call site, so the lambda
  // copies it. It stays callable after addAction and the constructor have returned.
  form.add(Button::action(name, caption, {method}, [this, step] {
    tax_inspector_confirmation::confirm(this, tax_inspector_confirmation::WithoutLock::Ask);
    step();
  }));
}

void TfmTaxOfficer2::reportForSessions() {
  field_binding::send({seFirstSessionNumber, seLastSessionNumber});
  // The request's result code goes straight to showReport, which decides between filling and
  // clearing the outputs.
  showReport(Driver().GetShortReportInSessionRange());
}

void TfmTaxOfficer2::reportForDates() {
  field_binding::send({dtpFirstSessionDate, dtpLastSessionDate});
  showReport(Driver().GetShortReportInDatesRange());
}

// Only 0 counts as success. On any other code the outputs are emptied and the inputs keep what the
// user typed.
void TfmTaxOfficer2::showReport(std::int32_t resultCode) {
  if (resultCode != 0) {
    clearResults();
    return;
  }
  TDriver& driver = Driver();
  // On success both ranges are written back from the driver, whichever report was asked for. After
  // a report by shifts, the date editors show the driver's FirstSessionDate and LastSessionDate
  // for that same request.
  seFirstSessionNumber->setValue(driver.FirstSessionNumber());
  seLastSessionNumber->setValue(driver.LastSessionNumber());
  // The editors hold only dates, so just the date part of the driver's value is kept.
  dtpFirstSessionDate->setDate(driver.FirstSessionDate().date());
  dtpLastSessionDate->setDate(driver.LastSessionDate().date());
  field_binding::show({edtSumm1, edtSumm2, edtSumm3, edtSumm4});
}

// The activation number is sent first so the driver reads that activation's parameters. On failure
// all outputs are emptied, the report sums included.
void TfmTaxOfficer2::activationParameters() {
  field_binding::send({seRegistrationNumber});
  TDriver& driver = Driver();
  if (driver.ReadEKLZActivizationParams() != 0) {
    clearResults();
    return;
  }
  // The date is formatted here in the current locale's short form rather than bound through
  // field_binding.
  edtECRDate->setText(QLocale().toString(driver.Date().date(), QLocale::ShortFormat));
  field_binding::show({edtSessionNumber, edtEKLZNumber});
}

// Empties all seven output fields. The spin boxes and date editors are left as they are.
void TfmTaxOfficer2::clearResults() {
  for (QLineEdit* result :
       {edtSessionNumber, edtSumm1, edtSumm2, edtSumm3, edtSumm4, edtECRDate, edtEKLZNumber})
    result->clear();
}
