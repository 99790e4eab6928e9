#include "TfmOFDExchangeState.h"

#include "RegistrationForm.h"
#include "StatusTexts.h"
#include "WizardDriver.h"
#include "WizardStep.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Enrolla {

TfmOFDExchangeState::TfmOFDExchangeState(QWidget* parent)
    : TParamPage(PageClass::TfmOFDExchangeState, parent), lblState(new QLabel) {
  lblState->setObjectName(QStringLiteral("lblState"));
  nameValueLabel(*lblState, QStringLiteral("Состояние обмена с ОФД"));
  lblState->setWordWrap(true);
  auto* update = new QPushButton(QStringLiteral("Обновить состояние"));
  update->setObjectName(QStringLiteral("btnUpdate"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(lblState);
  column->addWidget(update, 0, Qt::AlignLeft);
  column->addStretch(1);
  connect(update, &QPushButton::clicked, this,
          [this] { runWizardStep(this, [this] { UpdateState(); }); });
}

void TfmOFDExchangeState::FormShow() { UpdateState(); }

void TfmOFDExchangeState::UpdateState() {
  CheckResult(Driver().FNGetInfoExchangeStatus());
  showValue(*lblState, OFDExchangeStateText(Driver().MessageCount()));
}

}  // namespace Enrolla
