/*
 * Collects the registration details that the retail chain's flow asks for by hand: cashier name,
 * position and INN, tax service site, sender e-mail, format version and re-registration reason.
 * The constructor fills the format combo from Formats and the reason combo from
 * sameStorageReasons, storing each code as item data. FormShow shows the reason only for a
 * re-registration on the same storage. Next checks the cashier fields and copies everything into
 * the controller's RegParams.
 */
#include "TfmRegParamsX5.h"

#include "FeroxError.h"
#include "LabelledComboBox.h"
#include "RegistrationForm.h"
#include "RegistrationTexts.h"
#include "ReregistrationReasons.h"
#include "TController.h"
#include "TaxpayerNumber.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace Enrolla {
namespace {

// The array order sets the combo order, so the first and initially current item is "1.0" with code
// 1, not the beta.
struct FormatChoice {
  const char16_t* caption;
  std::int32_t code;  // as the registration record numbers the versions
};
// "1.0" is the released version ("1.0 new", code 1), "1.0 beta" its forerunner (code 0).
constexpr FormatChoice Formats[] = {{u"1.0", 1}, {u"1.0 beta", 0}, {u"1.05", 2}, {u"1.1", 3}};

// Adds the label and combo as one new row. Adding the label grows rowCount(), so rowCount()-1 is
// the row the label just took.
void addCombo(QGridLayout& grid, QComboBox* combo, const char* name, QLabel* label) {
  combo->setObjectName(QString::fromLatin1(name));
  label->setBuddy(combo);
  grid.addWidget(label, grid.rowCount(), 0);
  grid.addWidget(combo, grid.rowCount() - 1, 1);
}

}  // namespace

TfmRegParamsX5::TfmRegParamsX5(QWidget* parent)
    : TParamPage(PageClass::TfmRegParamsX5, parent),
      cbbFFD(new LabelledComboBox),
      lblReasonCode(new QLabel(QStringLiteral("Причина перерегистрации:"))),
      cbbReasonCode(new LabelledComboBox) {
  auto* grid = new QGridLayout(this);
  edtCashierName = addEdit(*grid, "edtCashierName", QStringLiteral("ФИО кассира:"), 48);
  edtCashierPosition =
      addEdit(*grid, "edtCashierPosition", QStringLiteral("Должность кассира:"), 15);
  edtCashierINN = addEdit(*grid, "edtCashierINN", QStringLiteral("ИНН кассира:"), 12);
  acceptDigitsOnly(*edtCashierINN);
  edtFNSSite = addEdit(*grid, "edtFNSSite", QStringLiteral("Сайт ФНС:"), 64);
  edtFNSSite->setText(OfficialTaxSiteURL.toString());
  edtSenderEmail = addEdit(*grid, "edtSenderEmail", QStringLiteral("Адрес отправителя:"), 64);
  edtSenderEmail->setText(DefaultSenderEmail.toString());
  for (const FormatChoice& format : Formats)
    cbbFFD->addItem(QString::fromUtf16(format.caption), format.code);
  addCombo(*grid, cbbFFD, "cbbFFD", new QLabel(QStringLiteral("Версия ФФД:")));
  for (const CodeEntry& reason : sameStorageReasons())
    cbbReasonCode->addItem(reason.text.toString(), int(reason.code));
  addCombo(*grid, cbbReasonCode, "cbbReasonCode", lblReasonCode);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(grid->rowCount(), 1);
}

void TfmRegParamsX5::FormShow() {
  const TRegParams& p = Controller().RegParams;
  // The reason applies only when the register was registered before and keeps its storage. A first
  // registration or a new storage hides it.
  const bool simpleReason = !p.FirstTime && !p.NewFN;
  lblReasonCode->setVisible(simpleReason);
  cbbReasonCode->setVisible(simpleReason);
}

void TfmRegParamsX5::Next() {
  if (edtCashierName->text().isEmpty()) throw FeroxError(QStringLiteral("Введите ФИО кассира!"));
  if (edtCashierPosition->text().isEmpty())
    throw FeroxError(QStringLiteral("Введите должность кассира!"));
  // The INN is optional: an empty field passes, and anything else must pass CheckINN.
  if (!edtCashierINN->text().isEmpty() && !CheckINN(edtCashierINN->text()))
    throw FeroxError(QStringLiteral("Некорректный ИНН кассира!"));
  TRegParams& p = Controller().RegParams;
  // Position and name are joined with a space, so "A" and "B" give "A B".
  p.Cashier = edtCashierPosition->text() + u' ' + edtCashierName->text();
  p.CashierINN = edtCashierINN->text();
  p.TaxOfficeURL = edtFNSSite->text();
  p.SenderEmail = edtSenderEmail->text();
  p.FFD = cbbFFD->currentData().toInt();
  // A new storage always takes StorageReplacementReason. Otherwise the combo's current item is
  // used, even when the combo is hidden.
  p.ReasonCode =
      p.NewFN ? std::int32_t(StorageReplacementReason) : cbbReasonCode->currentData().toInt();
  MoveOn(Controller().flowState());
}

}  // namespace Enrolla
