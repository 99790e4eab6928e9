/*
 * Builds a page of four bands (paper feed, test run, cut and journal), each a column of fields
 * beside its buttons. Every action handler sends only its own band's fields to their bound driver
 * properties and then makes one driver call, so a field from another band never changes what that
 * call uses. The interrupt and continue buttons call the driver directly and send no fields.
 */
#include "TfmPrintOperations.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

TfmPrintOperations::TfmPrintOperations(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.band(QStringLiteral("Продвижение"), QStringLiteral("gbFeed"));
  // Lines to feed, 1 to 255, starting at 15.
  seStringQuantity =
      form.add(Field::spin(QStringLiteral("seStringQuantity"), QStringLiteral("Количество строк:"),
                           PropertyId::StringQuantity)
                   .range(1, 255)
                   .value(15));
  // Receipt and journal ribbons start checked and the slip document unchecked, so a feed with the
  // defaults names both ribbons and 15 lines.
  chbUseReceiptRibbon =
      form.add(Field::check(QStringLiteral("chbUseReceiptRibbon"), QStringLiteral("Чековая лента"),
                            PropertyId::UseReceiptRibbon)
                   .checked());
  chbUseJournalRibbon =
      form.add(Field::check(QStringLiteral("chbUseJournalRibbon"),
                            QStringLiteral("Контрольная лента"), PropertyId::UseJournalRibbon)
                   .checked());
  chbUseSlipDocument =
      form.add(Field::check(QStringLiteral("chbUseSlipDocument"),
                            QStringLiteral("Подкладной документ"), PropertyId::UseSlipDocument));
  form.column();
  form.add(Button::action(QStringLiteral("btnFeedDocument"), QStringLiteral("Продвинуть документ"),
                          {&TFerox::FeedDocument}, [this] { feedDocument(); }));
  form.band(QStringLiteral("Тестовый прогон"), QStringLiteral("gbTest"));
  // Test run period in minutes, 0 to 99, starting at 1; it goes out only when the test starts.
  sePeriod =
      form.add(Field::spin(QStringLiteral("sePeriod"), QStringLiteral("Период прогона в минутах:"),
                           PropertyId::RunningPeriod)
                   .range(0, 99)
                   .value(1));
  form.column();
  form.buttonColumns(0);
  form.add(Button::action(QStringLiteral("btnTest"), QStringLiteral("Начать"), {&TFerox::Test},
                          [this] { startTest(); }));
  // Interrupt sends no fields and calls the driver at once.
  form.add(Button::call(QStringLiteral("btnInterruptTest"), QStringLiteral("Прервать"),
                        &TFerox::InterruptTest));
  form.band(QStringLiteral("Отрезка"), QStringLiteral("gbCut"));
  cbCutType = form.add(
      Field::list(QStringLiteral("cbCutType"), QStringLiteral("Тип отрезки:"), PropertyId::CutType,
                  QStringList{QStringLiteral("полная"), QStringLiteral("неполная")}));
  form.column();
  form.add(Button::action(QStringLiteral("btnCutCheck"), QStringLiteral("Отрезать чек"),
                          {&TFerox::CutCheck}, [this] { cutCheck(); }));
  // Continue printing likewise calls the driver with no fields sent.
  form.add(Button::call(QStringLiteral("btnContinuePrint"), QStringLiteral("Продолжить печать"),
                        &TFerox::ContinuePrint));
  form.band(QStringLiteral("Контрольная лента"), QStringLiteral("gbJournal"));
  // The operation chosen here goes out only through the journal button's handler.
  cbJrnOperationType = form.add(Field::list(
      QStringLiteral("cbJrnOperationType"), QStringLiteral("Тип операции:"),
      PropertyId::OperationType, QStringList{QStringLiteral("Печать"), QStringLiteral("Очистка")}));
  form.column();
  form.add(Button::action(QStringLiteral("btnJournalOperation"),
                          QStringLiteral("Операция с контрольной лентой"),
                          {&TFerox::JournalOperation}, [this] { journalOperation(); }));
}

void TfmPrintOperations::feedDocument() {
  // All three ribbon flags and the line count go out together, so an unchecked box sends its flag
  // as off instead of leaving an earlier value in place.
  field_binding::send(
      {chbUseReceiptRibbon, chbUseJournalRibbon, chbUseSlipDocument, seStringQuantity});
  Driver().FeedDocument();
}

void TfmPrintOperations::startTest() {
  // Only the period goes out before the test starts.
  field_binding::send({sePeriod});
  Driver().Test();
}

// The cut type is a flag, set for the partial cut (the list's code 1).
void TfmPrintOperations::cutCheck() {
  field_binding::send({cbCutType});
  Driver().CutCheck();
}

void TfmPrintOperations::journalOperation() {
  field_binding::send({cbJrnOperationType});
  Driver().JournalOperation();
}
