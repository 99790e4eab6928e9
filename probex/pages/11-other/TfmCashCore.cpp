/*
 * Asks the driver for the text of an error code. The code in the spin box is sent to the driver,
 * ReadErrorDescription is called, and only if it returns zero is the description shown.
 */
#include "TfmCashCore.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QLineEdit>
#include <QSpinBox>

TfmCashCore::TfmCashCore(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtErrorCode = form.add(Field::spin(QStringLiteral("edtErrorCode"), QStringLiteral("Код ошибки:"),
                                      PropertyId::ErrorCode));
  edtErrorDescription =
      form.add(Field::output(QStringLiteral("edtErrorDescription"), QStringLiteral("Описание:"),
                             PropertyId::ErrorDescription));
  form.add(Button::action(QStringLiteral("btnReadErrorDescription"),
                          QStringLiteral("Получить описание ошибки"),
                          {&TFerox::ReadErrorDescription}, [this] { readErrorDescription(); }));
}

void TfmCashCore::readErrorDescription() {
  field_binding::send({edtErrorCode});
  // On a non-zero result the description box keeps whatever it showed before.
  if (Driver().ReadErrorDescription() == 0) field_binding::show({edtErrorDescription});
}
