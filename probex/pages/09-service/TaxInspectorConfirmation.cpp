/*
 * Asks the user before commands sent under the tax inspector's password. A "Нет" answer throws
 * UserDeclined, which ends the action.
 */
#include "TaxInspectorConfirmation.h"

#include "DriverErrors.h"
#include "MessageBoxes.h"
#include "PageTexts.h"
#include "TDriver.h"

namespace tax_inspector_confirmation {
namespace {

// Shows a Yes/No warning and returns true on Yes. negativeDefault makes "Нет" the default button.
bool warn(QWidget* page, const QString& text, bool negativeDefault) {
  return MessageBoxes::ask(page, {.caption = PageTexts::translate(QStringLiteral("Внимание!")),
                                  .text = text,
                                  .buttons = MessageBoxes::Buttons::YesNo,
                                  .icon = MessageBoxes::Icon::Warning,
                                  .negativeDefault = negativeDefault});
}

// The driver's Password goes to the register as the inspector's: asked for unless the
// driver entered that very password already.
void confirmPassword(QWidget* page) {
  TDriver& driver = Driver();
  if (driver.EnteredTaxPassword() == driver.Password()) return;
  const QString text =
      PageTexts::translate(
          QStringLiteral("Будет введен пароль налогового инспектора (%1)\r\nВ случае ошибки "
                         "принтер будет заблокирован до ввода правильного пароля.\r\nПродолжить?"))
          .arg(driver.Password());
  // Unlike the fiscalization question, this one does not default to "Нет".
  if (!warn(page, text, false)) throw UserDeclined();
}

}  // namespace

void confirm(QWidget* page, WithoutLock withoutLock) {
  // With Proceed, a model without the password lock is never asked. With Ask, the password
  // question comes in every case.
  if (withoutLock == WithoutLock::Proceed && !Driver().CapTaxPasswordLock()) return;
  confirmPassword(page);
}

void confirmFiscalization(QWidget* page) {
  if (!Driver().CapTaxPasswordLock()) return;
  if (!warn(page,
            PageTexts::translate(
                QStringLiteral("Фискализацию аппарата нельзя отменить.\r\nВы хотите продолжить?")),
            true))
    throw UserDeclined();
  confirmPassword(page);
}

}  // namespace tax_inspector_confirmation
