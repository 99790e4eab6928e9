/*
 * Sends the key typed on the page to the register with the write or rewrite method, or resets the
 * key without sending the field.
 */
#include "TfmAuthKey.h"

#include "AuthKeyText.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QLineEdit>

TfmAuthKey::TfmAuthKey(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtAuthKey = form.add(Field::edit(QStringLiteral("edtAuthKey"),
                                    QStringLiteral("Ключ авторизации (HEX, 16 байт):"),
                                    PropertyId::AuthKey)
                            .notStored());
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnWriteAuthKey"),
                          QStringLiteral("Записать ключ авторизации"), {&TFerox::WriteAuthKey},
                          [this] { sendKey(&TFerox::WriteAuthKey); }));
  form.add(Button::action(QStringLiteral("btnRewriteAuthKey"),
                          QStringLiteral("Перезаписать ключ авторизации"),
                          {&TFerox::RewriteAuthKey}, [this] { sendKey(&TFerox::RewriteAuthKey); }));
  // Reset calls the driver directly, so the key field is neither sent nor emptied.
  form.add(Button::call(QStringLiteral("btnResetAuthKey"),
                        QStringLiteral("Сбросить ключ авторизации"), &TFerox::ResetAuthKey));
}

// The result is the page's to show, not a reason to stop: only a key the register took is
// wiped from the field.
void TfmAuthKey::sendKey(DriverMethod method) {
  const QString key = auth_key_text::checked(edtAuthKey->text());
  TDriver& driver = Driver();
  driver.setAuthKey(key);
  // On a non-zero result the typed key stays in the field.
  if ((driver.*method)() == 0) edtAuthKey->clear();
}
