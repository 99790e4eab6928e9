/*
 * Builds the page that finds one fiscal document in the receipt database by its number. Both
 * actions empty the outputs, send the document number together with the shared query fields, and
 * call the driver. Only a result of 0 shows anything. Finding shows the fiscal sign, date and
 * time, shift, total and text. Printing shows only the fiscal sign and date and time.
 */
#include "TfmDB.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "ReportMemo.h"
#include "TDriver.h"

#include <QLineEdit>
#include <QLocale>

TfmDB::TfmDB(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  // Built before the page's own fields, so the serial number and path fields sit above the
  // document number.
  FQuery = std::make_unique<ReceiptDatabaseQuery>(form);
  edtDocumentNumber =
      form.add(Field::unsigned32(QStringLiteral("edtDocumentNumber"), QStringLiteral("Номер ФД:"),
                                 PropertyId::DocumentNumber)
                   .text(QStringLiteral("0")));
  edtFiscalSign =
      form.add(Field::output(QStringLiteral("edtFiscalSign"), QStringLiteral("ФП документа:"),
                             PropertyId::FiscalSignAsString));
  edtDateTime = form.add(Field::output(QStringLiteral("edtDateTime"),
                                       QStringLiteral("Дата и время ФД:"), PropertyId::Date));
  edtSessionNumber =
      form.add(Field::output(QStringLiteral("edtSessionNumber"), QStringLiteral("Номер смены:"),
                             PropertyId::SessionNumber));
  edtSumm = form.add(
      Field::output(QStringLiteral("edtSumm"), QStringLiteral("Сумма чека:"), PropertyId::Summ1));
  form.buttonColumns(0);
  form.add(Button::action(QStringLiteral("btnFindDocument"), QStringLiteral("Найти документ"),
                          {&TFerox::DBFindDocument}, [this] { findDocument(); }));
  form.add(Button::action(QStringLiteral("btnPrintDocument"),
                          QStringLiteral("Найти и распечатать документ"),
                          {&TFerox::DBPrintDocument}, [this] { printDocument(); }));
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Текст документа:")));
}

TfmDB::~TfmDB() = default;

// Both actions clear first, so a failed call leaves empty outputs rather than the previous
// document's values.
void TfmDB::clearOutputs() {
  for (QLineEdit* output : {edtFiscalSign, edtDateTime, edtSessionNumber, edtSumm}) output->clear();
  Memo->showLines({});
}

void TfmDB::setQuery() {
  field_binding::send({edtDocumentNumber});
  FQuery->send();
}

void TfmDB::showFound() {
  TDriver& driver = Driver();
  field_binding::show({edtFiscalSign});
  // Date and time are two separate driver properties. They are joined into one QDateTime and shown
  // in the locale's short format.
  edtDateTime->setText(QLocale().toString(QDateTime(driver.Date().date(), driver.Time().time()),
                                          QLocale::ShortFormat));
}

void TfmDB::findDocument() {
  clearOutputs();
  setQuery();
  // On a nonzero result the outputs stay empty.
  if (Driver().DBFindDocument() != 0) return;
  showFound();
  field_binding::show({edtSessionNumber, edtSumm});
  // The document's text arrives as one string. Each '\n' separated piece becomes one memo line.
  Memo->showLines(Driver().StringForPrinting().split(QLatin1Char('\n')));
}

void TfmDB::printDocument() {
  clearOutputs();
  setQuery();
  // A printed document shows only what showFound fills. The session, total and text stay cleared.
  if (Driver().DBPrintDocument() != 0) return;
  showFound();
}
