/*
 * Edits the user's details: organisation name, operator, settlement address and place, sender
 * e-mail and cashier INN. FormShow prefers values already held in RegParams and reads the
 * register's tables only for empty ones. Next validates the fields, copies every one into
 * RegParams and moves on. The place and sender checks apply only to format versions above
 * Format10New.
 */
#include "TfmUserParams.h"

#include "DeviceTables.h"
#include "FeroxError.h"
#include "RegisterTables.h"
#include "RegistrationForm.h"
#include "TController.h"
#include "TaxpayerNumber.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Enrolla {
namespace {

// Formats after "1.0 new" need the place of settlements and the sender.
constexpr std::int32_t Format10New = 1;

// A non-empty parameter wins. Otherwise row 1 of the given table field is read, through the
// optional reader when optional is set, as it is for the place of settlements.
void fillFrom(QLineEdit* edit, const QString& value, register_tables::FieldRef at,
              bool optional = false) {
  if (!value.isEmpty())
    edit->setText(value);
  else
    edit->setText(optional ? ReadTableStrOpt(at.table, 1, at.field)
                           : ReadTableStr(at.table, 1, at.field));
}

}  // namespace

TfmUserParams::TfmUserParams(QWidget* parent) : TParamPage(PageClass::TfmUserParams, parent) {
  auto* grid = new QGridLayout;
  // The lengths are those of the register's fields, so that nothing typed is cut there.
  edtUser = addEdit(*grid, "edtUser", QStringLiteral("Наименование организации:"), 256);
  edtOperator = addEdit(*grid, "edtOperator", QStringLiteral("Имя оператора:"), 64);
  edtAddress = addEdit(*grid, "edtAddress", QStringLiteral("Адрес расчетов:"), 256);
  edtPaymentPlace = addEdit(*grid, "edtPaymentPlace", QStringLiteral("Место расчетов:"), 256);
  edtSenderEmail = addEdit(*grid, "edtSenderEmail", QStringLiteral("E-mail отправителя:"), 64);
  edtCashierINN = addEdit(*grid, "edtCashierINN", QStringLiteral("ИНН кассира*:"), 64);
  acceptDigitsOnly(*edtCashierINN);
  grid->setColumnStretch(1, 1);
  auto* note = new QLabel(QStringLiteral(
      "* Если нет необходимости передавать ИНН кассира, поле можно оставить пустым"));
  note->setObjectName(QStringLiteral("lblCashierINNNote"));
  note->setWordWrap(true);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addWidget(note);
  column->addStretch(1);
}

void TfmUserParams::FormShow() {
  const TRegParams& p = Controller().RegParams;
  fillFrom(edtUser, p.User, register_tables::UserName);
  fillFrom(edtOperator, p.Cashier, register_tables::Cashier);
  fillFrom(edtAddress, p.Address, register_tables::SettlementAddress);
  fillFrom(edtPaymentPlace, p.PayPlace, register_tables::SettlementPlace, true);
  // The sender e-mail comes only from RegParams, with no table fallback, so it may show empty.
  edtSenderEmail->setText(p.SenderEmail);
}

void TfmUserParams::Validate() {
  requireValue(edtUser->text(), QStringLiteral("Наименование организации"));
  requireValue(edtOperator->text(), QStringLiteral("Имя оператора"));
  // Address and place may both stay empty. If either one is filled, the address becomes required,
  // so a place without an address is refused.
  const bool anyPlace = !edtAddress->text().isEmpty() || !edtPaymentPlace->text().isEmpty();
  if (anyPlace) requireValue(edtAddress->text(), QStringLiteral("Адрес организации"));
  // For FFD codes 2 and 3, an empty place passes only after confirmation, and the sender e-mail
  // becomes required and must be a valid address.
  if (Controller().RegParams.FFD > Format10New) {
    if (anyPlace && edtPaymentPlace->text().isEmpty() &&
        !askWarning(this, QStringLiteral("Внимание"),
                    QStringLiteral("Не введено место расчета\r\nПродолжить?\r\n"), true))
      requireValue({}, QStringLiteral("Место расчетов"));
    requireValue(edtSenderEmail->text(), QStringLiteral("E-mail отправителя"));
    if (!isEmailAddress(edtSenderEmail->text()))
      throw FeroxError(QStringLiteral("Введен некорректный E-mail отправителя"));
  }
  // The cashier INN is optional: an empty field passes, and anything else must pass CheckINN.
  if (!edtCashierINN->text().isEmpty() && !CheckINN(edtCashierINN->text()))
    throw FeroxError(QStringLiteral("Введен невалидный \"ИНН кассира\" !"));
}

void TfmUserParams::Next() {
  // Validate runs first, so a failure leaves RegParams unchanged.
  Validate();
  TRegParams& p = Controller().RegParams;
  p.User = edtUser->text();
  p.Cashier = edtOperator->text();
  p.Address = edtAddress->text();
  p.PayPlace = edtPaymentPlace->text();
  p.SenderEmail = edtSenderEmail->text();
  p.CashierINN = edtCashierINN->text();
  MoveOn(Controller().flowState());
}

}  // namespace Enrolla
