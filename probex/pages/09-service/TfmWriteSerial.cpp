/*
 * Builds the service page in three titled groups: serial number, decimal point position and
 * service centre password. Each group ends with a button whose handler copies that group's fields
 * to the driver with field_binding::send, then calls the matching driver setter. The setter's
 * result is not examined here.
 */
#include "TfmWriteSerial.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Longest serial number the editor accepts, in characters.
constexpr int SerialLength = 16;

}  // namespace

TfmWriteSerial::TfmWriteSerial(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.band(QStringLiteral("Заводской номер"), QStringLiteral("gbSerialNumber"));
  // Starts at "0". The text is sent as typed, up to SerialLength characters.
  edtSerialNumber = form.add(Field::edit(QStringLiteral("edtSerialNumber"),
                                         QStringLiteral("Зав. номер:"), PropertyId::SerialNumber)
                                 .text(QStringLiteral("0"))
                                 .maxLength(SerialLength));
  form.add(Button::action(QStringLiteral("btnWriteSerial"), QStringLiteral("Записать"),
                          {&TFerox::SetSerialNumber}, [this] { writeSerial(); }));
  form.band(QStringLiteral("Положение десятичной точки"), QStringLiteral("gbPointPosition"));
  // The entries show digit counts, but each carries its own code as the value. Picking "2" sends
  // PointPosition 1, and picking "0" sends 0.
  cbPointPosition = form.add(
      Field::list(QStringLiteral("cbPointPosition"), QStringLiteral("Количество знаков:"),
                  PropertyId::PointPosition, {{QStringLiteral("0"), 0}, {QStringLiteral("2"), 1}}));
  form.add(Button::action(QStringLiteral("btnSetPointPosition"),
                          QStringLiteral("Установить положение точки"), {&TFerox::SetPointPosition},
                          [this] { setPointPosition(); }));
  form.band(QStringLiteral("Пароль ЦТО"), QStringLiteral("gbSCPassword"));
  form.note(QStringLiteral("Установка нового пароля ЦТО длиной до 8 символов"));
  // Both password fields start at "0". Each goes to its own driver property, SCPassword and
  // NewSCPassword.
  edtSCPassword = form.add(Field::edit(QStringLiteral("edtSCPassword"),
                                       QStringLiteral("Пароль ЦТО:"), PropertyId::SCPassword)
                               .text(QStringLiteral("0")));
  edtNewSCPassword =
      form.add(Field::edit(QStringLiteral("edtNewSCPassword"), QStringLiteral("Новый пароль ЦТО:"),
                           PropertyId::NewSCPassword)
                   .text(QStringLiteral("0")));
  form.add(Button::action(QStringLiteral("btnSetSCPassword"),
                          QStringLiteral("Установить пароль ЦТО"), {&TFerox::SetSCPassword},
                          [this] { setSCPassword(); }));
}

void TfmWriteSerial::writeSerial() {
  field_binding::send({edtSerialNumber});
  Driver().SetSerialNumber();
}

void TfmWriteSerial::setPointPosition() {
  // The value sent is the selected entry's code, not its caption.
  field_binding::send({cbPointPosition});
  Driver().SetPointPosition();
}

// Both passwords are converted before either is sent.
void TfmWriteSerial::setSCPassword() {
  field_binding::send({edtSCPassword, edtNewSCPassword});
  Driver().SetSCPassword();
}
