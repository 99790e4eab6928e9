#pragma once

#include "PropertyBag.h"

#include <QSettings>
#include <QString>

// The control's settings saved per user in the settings file (FeroxPaths.h), section
// [Connection]: connection type and parameters, time-outs and the password. A fresh
// machine gets the embedded register.

// The services the control reaches besides the register ([Tillo], [ReceiptDatabase]):
// the payment processing service and the folder of the receipt databases. The payment
// service's cash-register link is the property TilloCashRegisterCode, saved with them.
struct ServiceSettings {
  QString paymentServiceAddress;
  QString paymentDeviceKey;
  int paymentTimeoutMs = 10000;
  QString receiptDatabaseFolder;
  bool operator==(const ServiceSettings&) const = default;
};

ServiceSettings loadServiceSettings();
void saveServiceSettings(const ServiceSettings& services);

// Every new control starts from the saved settings.
void loadControlSettings(PropertyBag& properties);
void saveControlSettings(const PropertyBag& properties);

// The folder of the embedded register's state ([Connection] EmbeddedStateDir); empty for
// the register's own default.
QString savedEmbeddedStateDir();

// Writes the settings out; throws DriverCallError naming the file when it cannot.
void commitSettings(QSettings& settings);
