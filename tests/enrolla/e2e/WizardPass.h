#pragma once

#include "TFerox.h"
#include "WizardOnRegister.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

// One whole pass through the wizard as a user makes it, against a register served by a
// ferox-emulator child: the steps a user takes (choosing from lists, typing into fields
// found by their labels, pressing buttons by their captions, answering questions and file
// dialogs), the register's rehearsal actions of the control's settings dialog, and a
// second control of the test's own that checks afterwards what the register holds.
class WizardPass {
 public:
  // X5 mode is the program folder's marker file, present before the wizard starts.
  enum class Mode { Standard, X5 };

  explicit WizardPass(Mode mode = Mode::Standard);
  ~WizardPass();

  // The register on the pseudo-terminal line COMn at the factory speed, also on TCP and
  // announcing itself to announcePort (0: to no one). registerIni, when given, is the
  // register.ini it starts with.
  DaemonProcess& addRegister(int comNumber, quint16 announcePort = 0,
                             const QByteArray& registerIni = {});

  // From the connect page to the work-type page over the register found by the serial
  // search on COMn.
  void connectOverLine(int comNumber);
  // The same over TCP to the register heard announcing itself on listenPort.
  void connectOverNetwork(quint16 listenPort);
  // The same to the virtual register inside this process, which the serial search lists
  // while the control is set to it (as a clean profile's control is).
  void connectToEmbeddedRegister();

  // The wizard's gear button: the control's settings dialog opens on its page for the
  // virtual register, reads the register's state, runs the action on the page and is
  // closed with OK. The questions the page asks are answered yes.
  void onVirtualRegisterPage(const std::function<void(QWidget& page)>& action);
  // "Сбросить ФН (новый, не зарегистрирован)" on that page.
  void resetStorage();
  // "Установить новый ФН" with this serial number typed.
  void installStorage(const QString& serial);

  Enrolla::PageClass pageClass() const;
  QString pageName() const;
  QString caption();
  // Fails the test unless the wizard shows a page of this class.
  bool isOn(Enrolla::PageClass expected) const;

  // Selects the item of the page's list reading this text.
  void chooseItem(const QString& item);
  // The work-type page's item, then "Далее >".
  void chooseWorkType(const QString& item);
  // Types into the field labelled label (its buddy).
  void type(const QString& label, const QString& text);
  // Chooses the item of the combo box labelled label.
  void choose(const QString& label, const QString& item);
  void tick(const QString& caption, bool checked = true);
  // Presses the page's (or the window's) button with this caption.
  void press(const QString& caption);
  // "Далее >".
  void next();
  // "< Назад".
  void back();
  bool nextEnabled();
  // The status check as a user passes it: "Обновить состояние" until the register has
  // sent what waited for the OFD, then "Далее >".
  void passStatusCheck();

  // A text shown on the page: a label's or a memo's by object name.
  QString shown(const char* objectName) const;
  // The lines of the page's memo.
  QStringList memoLines() const;
  // The register's receipt tape as the daemon printed it.
  QString tape() const;

  // Runs open (a click, say) and does action to the modal dialog it opens (other than the
  // message boxes, which have hooks); false when open opened none.
  bool withDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& action);

  // A control of the test's own over the same way in the wizard used last, as another
  // program of the user's would be; the wizard is disconnected between its steps.
  std::unique_ptr<TFerox> secondControl() const;

  // What the wizard showed in its boxes, in order.
  QStringList errors() const { return wizard_.errors.messages; }
  QStringList questions;
  QStringList information;
  // The paths the file dialogs return, in order; an empty deque cancels them.
  std::deque<QString> fileAnswers;
  // The file names the dialogs proposed, in order.
  QStringList proposedFiles;
  // Called with the page's name before "Далее >" leaves each page, and with the settings
  // dialog once its action on the virtual register is done (for pictures).
  std::function<void(const QString& pageName)> beforeLeaving;
  std::function<void(QDialog& dialog)> beforeClosingSettings;

  Enrolla::TfmMain& window() { return wizard_.window(); }
  IsolatedProfile& profile() { return wizard_.profile; }
  qint64 elapsedMs() const { return clock_.elapsed(); }

 private:
  Enrolla::TParamPage& page() const;
  // From the connect page through the serial search to the work-type page, over the
  // register whose item in the list holds itemPart.
  void pickFromSearch(const QString& itemPart);

  // The way the wizard reached the register last.
  enum class Way { Line, Network, Embedded };
  template <class Widget>
  Widget& labelled(const QString& label) const;

  WizardOnRegister wizard_;
  Mode mode_;
  QElapsedTimer clock_;
  int comNumber_ = 0;
  QString stateDir_;
  std::optional<HostPort> tcp_;
  Way way_ = Way::Line;
  MessageBoxes::QuestionHook previousQuestion_;
  MessageBoxes::InformationHook previousInformation_;
  MessageBoxes::FileHook previousFile_;
};
