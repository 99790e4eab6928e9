#pragma once

#include "DaemonProcess.h"
#include "IsolatedProfile.h"
#include "TfmMain.h"
#include "WizardTestSupport.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

// The wizard as a user runs it: its own pages on the real control, in a clean profile,
// with registers served by ferox-emulator children that the test starts, or the embedded
// register of the profile while no child is started; the error box is captured instead of
// shown.
class WizardOnRegister {
 public:
  WizardOnRegister();
  ~WizardOnRegister();

  // A register on a pseudo-terminal line named COMn that answers at lineSpeed, also on TCP
  // at 127.0.0.1 and announcing itself to announcePort (0: nowhere the test listens); its
  // state folder starts with registerIni as its register.ini when one is given.
  DaemonProcess& addRegister(int comNumber, int lineSpeed, quint16 announcePort = 0,
                             const QByteArray& registerIni = {});
  // The connection the control's settings save, which every new control starts with:
  // adding a register sets it to a serial port.
  void setControlConnection(int connectionType);
  // The state folder of the register on COMn.
  QString stateDir(int comNumber) const;
  // The wizard's window, opened on its first page; in X5 mode when x5 is set (the marker
  // file in the program's folder).
  Enrolla::TfmMain& open(bool x5 = false);

  Enrolla::TfmMain& window() { return *window_; }
  Enrolla::TParamPage& page() { return *Enrolla::Controller().CurrentPage; }
  void walkTo(Enrolla::PageClass target, std::chrono::milliseconds searchTime) {
    walkWizardTo(*window_, target, errors.messages, searchTime);
  }
  void clickNext();
  // Fills the OFD page (the wizard must be on it) with a valid operator's details.
  void fillOFDPage();

  IsolatedProfile profile;
  ErrorMessages errors;

 private:
  QTemporaryDir programFolder_;
  std::vector<std::unique_ptr<DaemonProcess>> daemons_;
  std::unique_ptr<Enrolla::TfmMain> window_;
};
