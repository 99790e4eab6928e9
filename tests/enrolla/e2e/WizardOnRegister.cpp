/*
 * Runs the real wizard window against registers served by ferox-emulator child processes. The
 * constructor installs the control. addRegister starts one emulator per COM number, each with a
 * state folder inside the isolated profile, and switches the saved control connection to serial.
 * open resets the global controller and builds the window on a temporary program folder. The
 * destructor removes the window, then the driver, then the emulator processes.
 */
#include "WizardOnRegister.h"

#include "ControlSettings.h"
#include "InstallFeroxControl.h"
#include "LinkFactory.h"
#include "WizardDriver.h"
#include "WizardPages.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

using namespace Enrolla;

WizardOnRegister::WizardOnRegister() { installFeroxControl(); }

WizardOnRegister::~WizardOnRegister() {
  // The order is fixed here: the window is destroyed, then FreeDriver runs, then the DaemonProcess
  // objects are destroyed as their unique_ptrs are cleared.
  window_.reset();
  FreeDriver();
  daemons_.clear();
}

QString WizardOnRegister::stateDir(int comNumber) const {
  return profile.path(QStringLiteral("state-COM%1").arg(comNumber));
}

// Throws std::runtime_error when register.ini cannot be written in full or when the emulator does
// not start. The returned reference stays valid as more registers are added, because daemons_
// holds pointers and the vector moves only those.
DaemonProcess& WizardOnRegister::addRegister(int comNumber, int lineSpeed, quint16 announcePort,
                                             const QByteArray& registerIni) {
  const QString state = stateDir(comNumber);
  QDir().mkpath(state);
  // An empty registerIni writes no file, so the emulator starts with whatever its state folder
  // holds.
  if (!registerIni.isEmpty()) {
    QFile ini(QDir(state).filePath(QStringLiteral("register.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(registerIni) != registerIni.size())
      throw std::runtime_error("register.ini not written: " + ini.errorString().toStdString());
  }
  QStringList arguments = {
      QStringLiteral("--state"), state,
      QStringLiteral("--tcp"),   QStringLiteral("127.0.0.1:0"),
      QStringLiteral("--pty"),   QStringLiteral("COM%1@%2").arg(comNumber).arg(lineSpeed)};
  // When announcePort is 0, the --announce argument is left out entirely.
  if (announcePort != 0)
    arguments << QStringLiteral("--announce") << QStringLiteral("127.0.0.1:%1").arg(announcePort);
  auto daemon = std::make_unique<DaemonProcess>();
  if (!daemon->start(arguments))
    throw std::runtime_error("ferox-emulator did not start: " + daemon->output().toStdString());
  daemons_.push_back(std::move(daemon));
  // A user with registers on lines sets the control to a serial port; the embedded
  // register is listed only while the control is set to it.
  setControlConnection(connection::Serial);
  return *daemons_.back();
}

void WizardOnRegister::setControlConnection(int connectionType) {
  PropertyBag settings;
  loadControlSettings(settings);
  settings.setConnectionType(connectionType);
  saveControlSettings(settings);
}

// In X5 mode only an empty marker file is created. Assigning a fresh TController before building
// the window means each open starts with a new controller state; calling open again replaces the
// previous window.
TfmMain& WizardOnRegister::open(bool x5) {
  if (x5) {
    QFile marker(QDir(programFolder_.path()).filePath(QStringLiteral("X5.ini")));
    if (!marker.open(QIODevice::WriteOnly)) throw std::runtime_error("X5.ini not created");
  }
  Controller() = TController();
  window_ = std::make_unique<TfmMain>(wizardPages(), programFolder_.path());
  window_->show();
  return *window_;
}

void WizardOnRegister::clickNext() {
  QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("btnNext")), Qt::LeftButton);
}

// A field missing from the current page, or disabled on it, is skipped without error.
void WizardOnRegister::fillOFDPage() {
  const std::pair<const char*, QString> fields[] = {
      {"edtOFDServer", QStringLiteral("ofd.example")},
      {"edtOFDPort", QStringLiteral("7777")},
      {"edtOFDName", QStringLiteral("ОФД Пример")},
      {"edtOFDUrl", QStringLiteral("ofd.example")},
      {"edtINNOFD", QStringLiteral("7704211201")},
      {"edtTaxOfficeURL", QStringLiteral("www.nalog.gov.ru")},
      {"edtServerKM", QStringLiteral("km.example")},
      {"edtPortKM", QStringLiteral("8888")},
      {"edtSenderEmail", QStringLiteral("kassa@example.ru")},
  };
  for (const auto& [name, text] : fields) {
    auto* edit = page().findChild<QLineEdit*>(QString::fromLatin1(name));
    if (edit && edit->isEnabled()) edit->setText(text);
  }
}
