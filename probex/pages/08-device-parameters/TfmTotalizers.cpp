/*
 * Reads one register, chosen by the number in the spin box, and shows its name and contents. Each
 * of the three buttons calls readRegister with its kind. readRegister sends the number, runs the
 * matching driver method and hands the name and contents to showRegister.
 */
#include "TfmTotalizers.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QLineEdit>
#include <QSpinBox>

TfmTotalizers::TfmTotalizers(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  seRegisterNumber =
      form.add(Field::spin(QStringLiteral("seRegisterNumber"), QStringLiteral("Номер регистра:"),
                           PropertyId::RegisterNumber));
  edtRegName =
      form.add(Field::output(QStringLiteral("edtRegName"), QStringLiteral("Название регистра:")));
  edtRegContent = form.add(
      Field::output(QStringLiteral("edtRegContent"), QStringLiteral("Содержимое регистра:")));
  form.add(Button::action(QStringLiteral("btnGetOperationReg"),
                          QStringLiteral("Операционный регистр"), {&TFerox::GetOperationReg},
                          [this] { readRegister(Kind::Operation); }));
  form.add(Button::action(QStringLiteral("btnGetCashReg"), QStringLiteral("Денежный регистр"),
                          {&TFerox::GetCashReg}, [this] { readRegister(Kind::Cash); }));
  form.add(Button::action(QStringLiteral("btnGetCashRegEx"), QStringLiteral("Денежный регистр (K)"),
                          {&TFerox::GetCashRegEx}, [this] { readRegister(Kind::CashEx); }));
}

void TfmTotalizers::readRegister(Kind kind) {
  // The number is sent before the switch, so all three kinds read the register with that number.
  field_binding::send({seRegisterNumber});
  TDriver& driver = Driver();
  switch (kind) {
    case Kind::Operation:
      // On a non-zero result both fields are emptied, so no name or contents of an earlier
      // register stay in view.
      if (driver.GetOperationReg() != 0) return showRegister({}, {});
      // An operation register holds a count, shown the way amounts are.
      return showRegister(
          driver.NameOperationReg(),
          driver.AmountToStr(Currency::fromUnits(driver.ContentsOfOperationRegister())));
    case Kind::Cash:
      if (driver.GetCashReg() != 0) return showRegister({}, {});
      return showRegister(driver.NameCashReg(),
                          driver.AmountToStr(driver.ContentsOfCashRegister()));
    case Kind::CashEx:
      // The extended read shows its contents from the same ContentsOfCashRegister property as the
      // plain cash read, with its name taken from NameCashRegEx.
      if (driver.GetCashRegEx() != 0) return showRegister({}, {});
      return showRegister(driver.NameCashRegEx(),
                          driver.AmountToStr(driver.ContentsOfCashRegister()));
  }
}

void TfmTotalizers::showRegister(const QString& name, const QString& content) {
  edtRegName->setText(name);
  edtRegContent->setText(content);
}
