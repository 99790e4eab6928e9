/*
 * Page where the user picks a serial or TCP connection and gives the system administrator's
 * password. FormShow preselects the COM row and loads the password from the driver. Next checks
 * the password, gives it to the driver as both the administrator and the operating password, and
 * records the choice in the controller before the base Next runs.
 */
#include "TfmSelectPortType.h"

#include "ChoiceList.h"
#include "FeroxError.h"
#include "TController.h"
#include "WizardDriver.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>

namespace Enrolla {
namespace {

// Row numbers of the two choices, in the order fillChoices adds them.
enum PortType { ComPort = 0, Tcp = 1 };

}  // namespace

TfmSelectPortType::TfmSelectPortType(QWidget* parent)
    : TParamPage(PageClass::TfmSelectPortType, parent),
      lbl1(new QLabel(QStringLiteral("Пароль системного администратора:"))),
      edtSysAdminPassword(new QLineEdit) {
  listBox = createChoiceList(*this);
  fillChoices(*listBox,
              {QStringLiteral("COM-порт"), QStringLiteral("TCP (Ethernet, WiFi, RNDIS)")});
  edtSysAdminPassword->setObjectName(QStringLiteral("edtSysAdminPassword"));
  // A password is a number the register compares; up to nine digits keep it in range.
  edtSysAdminPassword->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("\\d{0,9}")), edtSysAdminPassword));
  lbl1->setObjectName(QStringLiteral("lbl1"));
  lbl1->setBuddy(edtSysAdminPassword);
  auto* password = new QHBoxLayout;
  password->addStretch(1);
  password->addWidget(lbl1);
  password->addWidget(edtSysAdminPassword);
  password->addStretch(1);
  addUnderChoices(*this, password);
}

void TfmSelectPortType::FormShow() {
  // Always starts on the COM row, whatever was picked before.
  listBox->setCurrentRow(ComPort);
  listBox->setFocus();
  edtSysAdminPassword->setText(QString::number(Driver().SysAdminPassword()));
}

void TfmSelectPortType::Next() {
  bool ok = false;
  const std::int32_t password = edtSysAdminPassword->text().toInt(&ok);
  // The validator lets an empty field through; toInt then fails and the page refuses to go on.
  if (!ok) throw FeroxError(QStringLiteral("Введите пароль системного администратора"));
  TFerox& driver = Driver();
  driver.setSysAdminPassword(password);
  driver.setPassword(password);
  // Any row other than the TCP one counts as a serial connection.
  Controller().IsComConnection = selectedRow(*listBox) != Tcp;
  TParamPage::Next();
}

// A double-click anywhere on the page moves on, as Next does.
void TfmSelectPortType::mouseDoubleClickEvent(QMouseEvent* event) {
  TParamPage::mouseDoubleClickEvent(event);
  Controller().Next();
}

}  // namespace Enrolla
