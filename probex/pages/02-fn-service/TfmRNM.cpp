/*
 * Builds the "РНМ" page, where the register's number, the INN and the serial number are typed or
 * read, and the registration number is computed from them locally by GenerateRNM.
 */
#include "TfmRNM.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "RegistrationNumber.h"
#include "StorageFields.h"
#include "TDriver.h"

#include <QLineEdit>

TfmRNM::TfmRNM(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtINN = form.add(Field::edit(QStringLiteral("edtINN"), QStringLiteral("ИНН (макс. 12 симв.):"),
                                PropertyId::INN)
                        .maxLength(12));
  edtSerial = form.add(Field::edit(QStringLiteral("edtSerial"),
                                   QStringLiteral("Зав. Номер ККТ (макс 20 симв.):"),
                                   PropertyId::SerialNumber)
                           .maxLength(20));
  edtNumber = form.add(
      Field::edit(QStringLiteral("edtNumber"), QStringLiteral("Номер ККТ (макс. 10 симв.):"))
          .maxLength(10));
  edtRNM = form.add(Field::output(QStringLiteral("edtRNM"), QStringLiteral("РНМ:"),
                                  PropertyId::KKTRegistrationNumber));
  // All three inputs refuse non-digit keys; their maximum lengths are 12, 20 and 10 characters.
  for (QLineEdit* edit : {edtINN, edtSerial, edtNumber}) acceptDigitKeysOnly(*edit);
  form.buttonColumns(0);
  form.add(Button::action(QStringLiteral("btnReadSerialNumber"),
                          QStringLiteral("Запросить зав. номер"), {&TFerox::ReadSerialNumber},
                          [this] { readSerialNumber(); }));
  form.add(Button::local(QStringLiteral("btnGenerateRNM"), QStringLiteral("Сгенерировать РНМ"),
                         QStringLiteral("GenerateRNM"), [this] { generate(); }));
}

// The serial number goes into the driver's SerialNumber property and is then shown in edtSerial
// through its binding.
void TfmRNM::readSerialNumber() {
  Check(Driver().ReadSerialNumber());
  field_binding::show({edtSerial});
}

// Computes from the fields' current texts with no register call; the result goes only to edtRNM.
void TfmRNM::generate() {
  edtRNM->setText(
      GenerateRNM(edtNumber->text(), edtINN->text(), edtSerial->text(), RnmPadding::CutToWidth));
}
