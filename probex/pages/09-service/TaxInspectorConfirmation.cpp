#include "TaxInspectorConfirmation.h"

#include "DriverErrors.h"
#include "MessageBoxes.h"
#include "PageTexts.h"
#include "TDriver.h"

namespace tax_inspector_confirmation {
namespace {

bool warn(QWidget* page, const QString& text, bool negativeDefault) {
  return MessageBoxes::ask(page, {.caption = PageTexts::translate(QStringLiteral("Внимание!")),
                                  .text = text,
                                  .buttons = MessageBoxes::Buttons::YesNo,
                                  .icon = MessageBoxes::Icon::Warning,
                                  .negativeDefault = negativeDefault});
}

}  // namespace

void confirm(QWidget* page, WithoutLock withoutLock) {
  TDriver& driver = Driver();
  if (withoutLock == WithoutLock::Proceed && !driver.CapTaxPasswordLock()) return;
  if (driver.EnteredTaxPassword() == driver.Password()) return;
  const QString text =
      PageTexts::translate(
          QStringLiteral("Будет введен пароль налогового инспектора (%1)\r\nВ случае ошибки "
                         "принтер будет заблокирован до ввода правильного пароля.\r\nПродолжить?"))
          .arg(driver.Password());
  if (!warn(page, text, false)) throw SilentAbort();
}

bool fiscalizationWanted(QWidget* page) {
  return warn(page,
              PageTexts::translate(QStringLiteral(
                  "Фискализацию аппарата нельзя отменить.\r\nВы хотите продолжить?")),
              true);
}

}  // namespace tax_inspector_confirmation
