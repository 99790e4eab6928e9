/*
 * Takes the user's INN and the register's registration number. FormShow locks both fields for a
 * re-registration without a new fiscal storage and limits the INN length by the controller's Yur
 * flag. It fills the fields from this pass, from the register, or with nothing. Next validates the
 * INN and requires an RNM, then checks the RNM against the INN and the register serial through
 * RNMProblem. Only then does it store both values in RegParams.
 */
#include "TfmINN.h"

#include "DeviceTables.h"
#include "DriverErrors.h"
#include "FeroxError.h"
#include "RegParamsCheck.h"
#include "RegistrationForm.h"
#include "TController.h"
#include "TaxpayerNumber.h"
#include "WizardDriver.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Enrolla {
namespace {

// The length used when the controller's Yur flag is set, otherwise 12. The constructor uses 12 so
// either fits before FormShow narrows it.
constexpr int LegalEntityInnLength = 10;
constexpr int EntrepreneurInnLength = 12;

}  // namespace

TfmINN::TfmINN(QWidget* parent)
    : TParamPage(PageClass::TfmINN, parent),
      lblInfo(new QLabel(
          QStringLiteral("Внимание! Менять ИНН и РНМ при перерегистрации без замены ФН нельзя!"))) {
  auto* grid = new QGridLayout;
  edtINN = addEdit(*grid, "edtINN", QStringLiteral("ИНН:"), EntrepreneurInnLength);
  edtRNM = addEdit(*grid, "edtRNM", QStringLiteral("РНМ:"), 20);
  // Wide enough to show a whole registration number.
  for (QLineEdit* digits : {edtINN, edtRNM}) {
    acceptDigitsOnly(*digits);
    // Wide enough for 24 zeros in the edit's font.
    digits->setMinimumWidth(digits->fontMetrics().horizontalAdvance(QString(24, u'0')));
  }
  grid->setColumnStretch(2, 1);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setWordWrap(true);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addWidget(lblInfo);
  column->addStretch(1);
}

void TfmINN::FormShow() {
  const TController& controller = Controller();
  const TRegParams& p = controller.RegParams;
  // Example: FirstTime false and NewFN false lock the fields, and any other combination leaves
  // them editable.
  const bool locked = !p.FirstTime && !p.NewFN;
  lblInfo->setVisible(locked);
  edtINN->setEnabled(!locked);
  edtRNM->setEnabled(!locked);
  edtINN->setMaxLength(controller.Yur ? LegalEntityInnLength : EntrepreneurInnLength);
  // What the user entered in this pass comes back when the page is shown again; until
  // then a re-registration offers what the register holds, and a locked one always does.
  const bool entered = !p.INN.isEmpty() && !locked;
  if (entered) {
    edtINN->setText(p.INN);
    edtRNM->setText(p.RNM);
  } else if (!p.FirstTime) {
    edtINN->setText(ReadRegistrationField(register_tables::Inn));
    edtRNM->setText(ReadRegistrationField(register_tables::RegistrationNumber));
  } else {
    edtINN->clear();
    edtRNM->clear();
  }
  // Focus goes to the INN only when it can be edited.
  if (edtINN->isEnabled()) edtINN->setFocus();
}

void TfmINN::Next() {
  // The checks also run when locked, on the values read from the register.
  if (!CheckINN(edtINN->text())) throw FeroxError(QStringLiteral("Введен некорректный ИНН!"));
  if (edtRNM->text().isEmpty()) throw FeroxError(QStringLiteral("Введите РНМ!"));
  CheckResult(Driver().ReadSerialNumber());
  const QString serial = Driver().SerialNumber().trimmed();
  // The driver is released once the serial is read; the remaining check needs only the three
  // texts.
  DisconnectDriver();
  if (QString problem = RNMProblem(edtRNM->text(), edtINN->text(), serial); !problem.isEmpty())
    throw FeroxError(problem);
  TRegParams& p = Controller().RegParams;
  // The values are stored only after every check has passed.
  p.INN = edtINN->text();
  p.RNM = edtRNM->text();
  MoveOn(Controller().flowState());
}

}  // namespace Enrolla
