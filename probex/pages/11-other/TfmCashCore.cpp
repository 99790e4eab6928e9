#include "TfmCashCore.h"

#include "PageForm.h"
#include "TDriver.h"

#include <QLineEdit>
#include <QSpinBox>

TfmCashCore::TfmCashCore(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtErrorCode = form.add(
      Field::spin(QStringLiteral("edtErrorCode"), QStringLiteral("Код ошибки:"), PropertyId::ErrorCode));
  edtErrorDescription = form.add(
      Field::output(QStringLiteral("edtErrorDescription"), QStringLiteral("Описание:")));
  form.add(Button::action(QStringLiteral("btnReadErrorDescription"),
                          QStringLiteral("Получить описание ошибки"),
                          {&TFerox::ReadErrorDescription}, [this] { readErrorDescription(); }));
}

void TfmCashCore::readErrorDescription() {
  Driver().setErrorCode(edtErrorCode->value());
  if (Driver().ReadErrorDescription() == 0)
    edtErrorDescription->setText(Driver().ErrorDescription());
}
