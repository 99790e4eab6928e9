#pragma once

#include "LinkFactory.h"
#include "PropertyBag.h"
#include "VirtualRegisterLink.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The settings dialog's page for the virtual register: its storage (reset to a new one,
// a replacement installed), the simulated OFD (its delay, an outage) and its clock, for
// rehearsing registrations and the other work without a real storage. It acts on the
// connection the dialog shows: at once on the embedded register, and on the daemon over
// TCP or a serial line once a read has shown that a virtual register answers there. Every
// action that destroys something asks first, and each says what it did.
class VirtualRegisterPage : public QWidget {
  Q_OBJECT

 public:
  // The connection the dialog shows now, with the password.
  using Connection = std::function<PropertyBag()>;
  // Called before the page opens a link of its own: the control lets its own link go,
  // so that the two do not share one serial line.
  using BeforeUse = std::function<void()>;

  VirtualRegisterPage(LinkFactory factory, Connection connection, BeforeUse beforeUse,
                      QWidget* parent = nullptr);

  // The dialog's connection changed: what was read belongs to the old one.
  void connectionChanged();
  // The page came into view: the embedded register is read at once; a line is read on
  // request, since a missing register there takes a time-out to notice.
  void shown();

 private:
  void buildFields();
  void readState();
  // The warning that starts the question before the storage goes, when documents of it
  // have not reached the OFD; empty when none wait.
  QString unsentWarning();
  void resetStorage();
  void changeModel();
  void installStorage();
  void applyOfd();
  void shiftClock();
  void finish(const VirtualRegisterLink::Outcome& outcome);
  VirtualRegisterLink link();
  void setActionsEnabled(bool enabled);
  void showOfdChoice();
  void showState(const VirtualRegisterLink::State& state);
  void showStatus(const QString& text);

  LinkFactory factory_;
  Connection connection_;
  BeforeUse beforeUse_;
  QPushButton* readButton_ = nullptr;
  QLineEdit* status_ = nullptr;
  QLineEdit* lifeState_ = nullptr;
  QLineEdit* storageSerial_ = nullptr;
  QLineEdit* waiting_ = nullptr;
  QLineEdit* clock_ = nullptr;
  QPushButton* resetButton_ = nullptr;
  QLineEdit* newSerial_ = nullptr;
  QPushButton* installButton_ = nullptr;
  QComboBox* ofdMode_ = nullptr;
  QLineEdit* ofdServer_ = nullptr;
  QLineEdit* ofdExchange_ = nullptr;
  QCheckBox* ofdOutage_ = nullptr;
  QSpinBox* ofdDelay_ = nullptr;
  QPushButton* ofdButton_ = nullptr;
  QSpinBox* clockOffset_ = nullptr;
  QPushButton* clockButton_ = nullptr;
  QComboBox* model_ = nullptr;
  QPushButton* modelButton_ = nullptr;
};
