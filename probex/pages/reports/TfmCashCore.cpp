/*
 * Reads the text description of an error code: inside run, the spin box value becomes the driver's
 * ErrorCode, ReadErrorDescription is called, and the result field is filled from ErrorDescription.
 */
#include "TfmCashCore.h"

#include "PageFields.h"
#include "TDriver.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TfmCashCore::TfmCashCore(QWidget* parent) : TPage(parent) {
  // The lower bound is the smallest int, so negative codes can be entered.
  edtErrorCode = newSpinEdit(this, QStringLiteral("edtErrorCode"), QStringLiteral("ErrorCode"), 0,
                             std::numeric_limits<int>::min());
  edtErrorDescription = newOutputEdit(this, QStringLiteral("edtErrorDescription"), QString());
  auto* fields = new QGridLayout;
  addFieldRow(*fields, QStringLiteral("Код ошибки:"), edtErrorCode);
  addFieldRow(*fields, QStringLiteral("Описание:"), edtErrorDescription);
  fields->setColumnStretch(1, 1);
  QPushButton* btnReadErrorDescription =
      newButton(this, QStringLiteral("btnReadErrorDescription"),
                QStringLiteral("Получить описание ошибки"), QStringLiteral("ReadErrorDescription"));
  connect(btnReadErrorDescription, &QPushButton::clicked, this,
          [this] { run([this] { readErrorDescription(); }); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(btnReadErrorDescription, 0, Qt::AlignLeft);
  layout->addStretch();
}

void TfmCashCore::readErrorDescription() {
  Driver().setErrorCode(edtErrorCode->value());
  // The description is written only when the call returns 0; on a non-zero result the field keeps
  // whatever it showed before.
  if (Driver().ReadErrorDescription() == 0)
    edtErrorDescription->setText(Driver().ErrorDescription());
}
