/*
 * Builds the first page's instructions and a hidden red warning, and on each show checks the
 * driver before Next is allowed. FormShow first creates the driver, then compares its four-part
 * version with MinDriverVersion. Either failure goes through ShowWarning, which also turns Next
 * off, and only a pass turns Next on.
 */
#include "TfmConnectDevice.h"

#include "FeroxError.h"
#include "TController.h"
#include "WizardDriver.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace Enrolla {
namespace {

QString versionText(const DriverVersion& version) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(version[0])
      .arg(version[1])
      .arg(version[2])
      .arg(version[3]);
}

// Reads the installed driver's major, minor, release and build in the same order as DriverVersion.
DriverVersion installedVersion() {
  TFerox& driver = Driver();
  return {driver.DriverMajorVersion(), driver.DriverMinorVersion(), driver.DriverRelease(),
          driver.DriverBuild()};
}

}  // namespace

// True when version is not lexicographically less than the minimum. {4,13,0,594} itself passes,
// {4,12,9,9999} fails at the second number, and {4,14,0,0} passes there without looking further.
bool IsDriverVersionSupported(const DriverVersion& version) {
  return !std::ranges::lexicographical_compare(version, MinDriverVersion);
}

TfmConnectDevice::TfmConnectDevice(QWidget* parent)
    : TParamPage(PageClass::TfmConnectDevice, parent),
      lbl1(new QLabel(QStringLiteral("1. Подключите устройство к  ПК\n"
                                     "2. Включите устройство, дождитесь звукового сигнала\n"
                                     "3. Нажмите \"Далее\""))),
      lblInfo(new QLabel) {
  lbl1->setObjectName(QStringLiteral("lbl1"));
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setWordWrap(true);
  lblInfo->setStyleSheet(QStringLiteral("color: red;"));
  // Stays hidden until ShowWarning shows it.
  lblInfo->hide();
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  column->addWidget(lbl1, 0, Qt::AlignHCenter);
  column->addSpacing(24);
  column->addWidget(lblInfo, 0, Qt::AlignHCenter);
  column->addStretch(2);
}

// Every warning also disables Next, so the page cannot be left while one shows.
void TfmConnectDevice::ShowWarning(const QString& text) {
  lblInfo->setText(text);
  lblInfo->show();
  Controller().EnableNext(false);
}

void TfmConnectDevice::FormShow() {
  // Hidden again on every show, so a warning from an earlier show does not linger once the driver
  // passes.
  lblInfo->hide();
  try {
    // A FeroxError here is read as no driver installed; settings are disabled only in this case,
    // not when the version is merely too old.
    CreateDriver();
  } catch (const FeroxError&) {
    ShowWarning(QStringLiteral("Внимание! Не установлен драйвер ФР\r\nДля корректной работы "
                               "установите драйвер версии не ниже %1 и перезапустите приложение")
                    .arg(versionText(MinDriverVersion)));
    Controller().EnableSettings(false);
    return;
  }
  // Reached only when the driver was created; any version below the minimum keeps Next off.
  if (!IsDriverVersionSupported(installedVersion())) {
    ShowWarning(QStringLiteral("Внимание! Установленная версия драйвера ФР меньше "
                               "минимальной\r\nДля корректной работы необходима версия не ниже %1")
                    .arg(versionText(MinDriverVersion)));
    return;
  }
  Controller().EnableNext(true);
}

}  // namespace Enrolla
