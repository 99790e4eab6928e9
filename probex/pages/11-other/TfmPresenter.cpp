/*
 * Drives the receipt presenter. Three buttons set a receipt output type (0, 1 or 2) and call
 * OutputReceipt. Two buttons call the cover methods with no fields. The status button reads the
 * register status and writes the two paper sensors into the memo as yes/no lines.
 */
#include "TfmPresenter.h"

#include "PageForm.h"
#include "PageTexts.h"
#include "ReportMemo.h"
#include "TDriver.h"

namespace {

// Gives the translated label, a space, then "[да]" or "[нет]", also translated. Paper at the input
// gives "Бумага на входе в накопитель [да]".
QString sensorLine(const char16_t* label, bool paper) {
  return PageTexts::translate(QString::fromUtf16(label)) + u' ' +
         PageTexts::translate(paper ? QStringLiteral("[да]") : QStringLiteral("[нет]"));
}

}  // namespace

TfmPresenter::TfmPresenter(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Состояние презентера")));
  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnOutputReceipt"), QStringLiteral("Выдать чек"),
                          {&TFerox::OutputReceipt}, [this] { outputReceipt(0); }));
  form.add(Button::action(QStringLiteral("btnHoldReceipt"), QStringLiteral("Фиксировать чек"),
                          {&TFerox::OutputReceipt}, [this] { outputReceipt(1); }));
  form.add(Button::action(QStringLiteral("btnOutputHeldReceipt"),
                          QStringLiteral("Выдать чек с фиксацией"), {&TFerox::OutputReceipt},
                          [this] { outputReceipt(2); }));
  form.add(Button::call(QStringLiteral("btnOpenScreen"), QStringLiteral("Открыть заслонку"),
                        &TFerox::OpenScreen));
  form.add(Button::call(QStringLiteral("btnCloseScreen"), QStringLiteral("Закрыть заслонку"),
                        &TFerox::CloseScreen));
  form.add(Button::action(QStringLiteral("btnGetStatus"), QStringLiteral("Получить состояние"),
                          {&TFerox::GetECRStatus}, [this] { readSensors(); }));
}

void TfmPresenter::outputReceipt(int outputType) {
  // The type travels as a driver property, so it is set before the call that uses it.
  Driver().setReceiptOutputType(outputType);
  Driver().OutputReceipt();
}

void TfmPresenter::readSensors() {
  Memo->startReport();
  // When the status request fails, the memo stays empty.
  if (Driver().GetECRStatus() != 0) return;
  Memo->addLine(sensorLine(u"Бумага на входе в накопитель", Driver().PresenterIn()));
  Memo->addLine(sensorLine(u"Бумага на выходе из накопителя", Driver().PresenterOut()));
}
