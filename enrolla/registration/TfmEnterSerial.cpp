/*
 * Writes the register's serial number once, from a typed or scanned entry. FormShow reads the
 * register's serial; if one is present it is shown in a disabled field with a note. Next
 * normalizes a non-empty entry, checks that it is 1 to 20 digits, and re-reads the register so a
 * present serial is never overwritten. It then asks for confirmation, writes the serial and asks
 * for a restart, and finally moves on. Pressing Enter in the field only normalizes the entry.
 */
#include "TfmEnterSerial.h"

#include "DriverErrors.h"
#include "FeroxError.h"
#include "MessageBoxes.h"
#include "RegistrationForm.h"
#include "TController.h"
#include "WizardDriver.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Enrolla {
namespace {

// A scanned entry holds more than the serial's 20 digits.
constexpr int MaxEntryLength = 128;

// The whole text must be 1 to 20 digits: "12345" passes, while "", "12a" and a 21-digit text fail.
bool isSerial(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^\\d{1,20}$"));
  return digits.match(text).hasMatch();
}

// True for an empty text and for zeros only, e.g. "000000"; "0001" is false.
bool isMissing(const QString& serial) {
  static const QRegularExpression zeros(QStringLiteral("^0*$"));
  return zeros.match(serial).hasMatch();
}

}  // namespace

TfmEnterSerial::TfmEnterSerial(QWidget* parent)
    : TParamPage(PageClass::TfmEnterSerial, parent),
      lblSerialEntered(
          new QLabel(QStringLiteral("Заводской номер уже введен. Нажмите \"Далее\""))) {
  auto* grid = new QGridLayout;
  edtSerial = addEdit(*grid, "edtSerial", QStringLiteral("Заводской номер:"), MaxEntryLength);
  // Digits, and the separators and texts of the scanned form.
  edtSerial->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9A-Za-zА-Яа-я;._-]*")), edtSerial));
  lblSerialEntered->setObjectName(QStringLiteral("lblSerialEntered"));
  lblSerialEntered->hide();
  grid->setColumnStretch(2, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addWidget(lblSerialEntered);
  column->addStretch(1);
  // Enter replaces a scanned entry with its serial, so the user sees what "Далее >" will write.
  connect(edtSerial, &QLineEdit::returnPressed, this, &TfmEnterSerial::Normalize);
}

// Example: "AB;12;00123;X" splits into four parts and gives "00123". "a;b" has only two parts and
// is returned whole, trimmed.
QString TfmEnterSerial::NormalizeSerial(const QString& entry) {
  const QStringList parts = entry.split(u';');
  return parts.size() > 2 ? parts[2].trimmed() : entry.trimmed();
}

void TfmEnterSerial::Normalize() {
  edtSerial->setText(NormalizeSerial(edtSerial->text()));
  // The cursor goes to the end, since setText replaced the whole entry.
  edtSerial->setCursorPosition(int(edtSerial->text().size()));
}

QString TfmEnterSerial::ReadSerial() {
  CheckResult(Driver().ReadSerialNumber());
  const QString serial = Driver().SerialNumber().trimmed();
  return isMissing(serial) ? QString() : serial;
}

void TfmEnterSerial::FormShow() {
  const QString serial = ReadSerial();
  // A disabled field makes Next skip writing and only move on.
  lblSerialEntered->setVisible(!serial.isEmpty());
  edtSerial->setEnabled(serial.isEmpty());
  if (!serial.isEmpty()) edtSerial->setText(serial);
}

void TfmEnterSerial::EnterSerial(const QString& serial) {
  // The validator lets letters and separators through, so this check is what keeps them out of the
  // register.
  if (!isSerial(serial))
    throw FeroxError(
        QStringLiteral("Заводской номер должен состоять из цифр, не более 20: \"%1\"").arg(serial));
  // The register is read again just before writing. A serial found now is reported and not
  // replaced, and the return lets Next still move on.
  const QString present = ReadSerial();
  if (!present.isEmpty()) {
    MessageBoxes::information(this, QStringLiteral("Внимание"),
                              QStringLiteral("Заводской номер уже введен!\r\n") + present);
    return;
  }
  // Declining throws SilentAbort, so neither the write nor Next's MoveOn is reached.
  if (!askWarning(this, QStringLiteral("Внимание!"),
                  QStringLiteral("Записать в ККТ заводской номер %1?\r\n"
                                 "Заводской номер записывается только один раз.")
                      .arg(serial)))
    throw SilentAbort();
  Driver().setSerialNumber(serial);
  CheckResult(Driver().SetSerialNumber());
  MessageBoxes::information(
      this, QStringLiteral("Внимание"),
      QStringLiteral("Заводской номер успешно введен!\r\nПерезагрузите устройство"));
}

void TfmEnterSerial::Next() {
  // A disabled field means the register already has a serial, and an empty entry writes nothing.
  if (edtSerial->isEnabled() && !edtSerial->text().trimmed().isEmpty()) {
    Normalize();
    EnterSerial(edtSerial->text());
  }
  MoveOn(Controller().flowState());
}

}  // namespace Enrolla
