#include "TfmPrintAttribute.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr int LastAttribute = 255;

}  // namespace

TfmPrintAttribute::TfmPrintAttribute(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  seAttributeNumber =
      form.add(Field::spin(QStringLiteral("seAttributeNumber"),
                           QStringLiteral("Номер реквизита, 0..255:"), PropertyId::AttributeNumber)
                   .range(0, LastAttribute)
                   .value(1));
  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnPrintAttribute"), QStringLiteral("Печать реквизита"),
                          {&TFerox::PrintAttribute}, [this] { printAttribute(); }));
  // The sweep runs its own action cycle once it knows it is not a second press.
  form.add(Button::local(QStringLiteral("btnPrintAttributes"), QStringLiteral("Печать реквизитов"),
                         QStringLiteral("PrintAttribute"), [this] { printAllAttributes(); }));
  btnStop = FStep.addStopButton(form, QStringLiteral("btnStop"),
                                QStringLiteral("Прервать печать реквизитов"));
  form.band();
  memAttribute =
      form.add(Field::memo(QStringLiteral("memAttribute"), QStringLiteral("Значение реквизита:"),
                           PropertyId::AttributeValue)
                   .text(QStringLiteral("test1"))
                   .maxLength(4096));
}

void TfmPrintAttribute::printAttribute() {
  field_binding::send({seAttributeNumber, memAttribute});
  Driver().PrintAttribute();
}

// Every number is tried whatever the register answers for it, but a lost link (a
// negative code) ends the sweep: the numbers left would each wait for their time-out.
void TfmPrintAttribute::printAllAttributes() {
  FStep.run(*btnStop, [this] {
    for (int number = 0; number <= LastAttribute && !FStep.stopped(); ++number) {
      Driver().setAttributeNumber(number);
      Driver().setAttributeValue(QStringLiteral(" "));
      if (Driver().PrintAttribute() < 0) return;
      if (!FStep.processEvents()) return;
    }
  });
}
