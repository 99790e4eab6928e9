/*
 * A single-step page whose constructor shows an instruction. Next moves the wizard on by the
 * controller's flow state, has the fiscal storage print the settlement-state report through the
 * driver, and confirms the print in a message box.
 */
#include "TfmCalculationStateReport.h"

#include "MessageBoxes.h"
#include "TController.h"
#include "WizardDriver.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Enrolla {

TfmCalculationStateReport::TfmCalculationStateReport(QWidget* parent)
    : TParamPage(PageClass::TfmCalculationStateReport, parent) {
  auto* text =
      new QLabel(QStringLiteral("Нажмите \"Далее\" чтобы распечатать отчет о состоянии расчетов"));
  text->setObjectName(QStringLiteral("lblInfo"));
  text->setWordWrap(true);
  auto* column = new QVBoxLayout(this);
  column->addWidget(text);
  column->addStretch(1);
}

void TfmCalculationStateReport::Next() {
  MoveOn(Controller().flowState());
  CheckResult(Driver().FNBuildCalculationStateReport());
  // This confirmation is reached only after CheckResult has accepted the driver's answer.
  MessageBoxes::information(this, windowTitle(), QStringLiteral("Отчет успешно распечатан"));
}

}  // namespace Enrolla
