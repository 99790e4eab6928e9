#pragma once

#include "ControlSettings.h"
#include "LinkFactory.h"
#include "PropertyBag.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class VirtualRegisterPage;

// The control's settings dialog: connection type, serial port and baud rate, TCP host and
// port, time-outs, password; the payment service (address, device key, time-out, the
// cash-register link) and the folder of the receipt databases; and a page for the virtual
// register, whose actions work on the register at once (VirtualRegisterPage.h). It edits a
// copy; applyTo and services hand the values over.
class FeroxSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // How the virtual register's page reaches the register: the control's links (the
  // standard ones when none are given), and what the control does before the page opens a
  // link of its own.
  struct RegisterAccess {
    LinkFactory factory;
    std::function<void()> beforeUse;
  };

  explicit FeroxSettingsDialog(const PropertyBag& properties, const ServiceSettings& services = {},
                               RegisterAccess access = {}, QWidget* parent = nullptr);

  void applyTo(PropertyBag& properties) const;
  ServiceSettings services() const;

 private:
  void buildFields(RegisterAccess access);
  QWidget* connectionPage();
  void showValues(const PropertyBag& properties, const ServiceSettings& services);
  void updateEnabled();

  QComboBox* connectionType_ = nullptr;
  QComboBox* comNumber_ = nullptr;
  QComboBox* baudRate_ = nullptr;
  QLineEdit* computerName_ = nullptr;
  QCheckBox* useIPAddress_ = nullptr;
  QLineEdit* ipAddress_ = nullptr;
  QSpinBox* tcpPort_ = nullptr;
  QSpinBox* timeout_ = nullptr;
  QSpinBox* tcpConnectionTimeout_ = nullptr;
  QSpinBox* connectionTimeout_ = nullptr;
  QSpinBox* password_ = nullptr;
  QLineEdit* paymentServiceAddress_ = nullptr;
  QLineEdit* paymentDeviceKey_ = nullptr;
  QSpinBox* paymentTimeout_ = nullptr;
  QLineEdit* cashRegisterCode_ = nullptr;
  QLineEdit* receiptDatabaseFolder_ = nullptr;
  QTabWidget* pages_ = nullptr;
  VirtualRegisterPage* virtualRegister_ = nullptr;
  PropertyBag shown_;
};
