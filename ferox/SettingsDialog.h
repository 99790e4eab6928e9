#pragma once

#include "ControlSettings.h"
#include "PropertyBag.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The control's settings dialog: connection type, serial port and baud rate, TCP host and
// port, time-outs, password; the payment service (address, device key, time-out, the
// cash-register link) and the folder of the receipt databases. It edits a copy; applyTo
// and services hand the values over.
class FeroxSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FeroxSettingsDialog(const PropertyBag& properties, const ServiceSettings& services = {},
                               QWidget* parent = nullptr);

  void applyTo(PropertyBag& properties) const;
  ServiceSettings services() const;

 private:
  void buildFields();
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
};
