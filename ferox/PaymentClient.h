#pragma once

#include "PropertyBag.h"

#include <QString>

#include <cstdint>

// The control's client of the payment processing service (payments by QR code). Each
// method sends one HTTP request, waits for the answer (the calling thread's events other
// than user input run meanwhile) and puts what it learnt into the Tillo properties.
// TilloProcessingResponse always holds the service's raw answer, or nothing when none came.
namespace payment_client {

struct Settings {
  QString address;    // "http://host:port", the service's base address
  QString deviceKey;  // sent with every request
  int timeoutMs = 10000;
};

// Each returns a result code; reason is what the service or the client said of a failure.
std::int32_t createPayData(PropertyBag& properties, const Settings& settings, QString& reason);
std::int32_t createPayDataByCode(PropertyBag& properties, const Settings& settings,
                                 QString& reason);
std::int32_t getPayStatus(PropertyBag& properties, const Settings& settings, QString& reason);
std::int32_t cancel(PropertyBag& properties, const Settings& settings, QString& reason);
std::int32_t refund(PropertyBag& properties, const Settings& settings, QString& reason);
std::int32_t createCashRegisterCode(PropertyBag& properties, const Settings& settings,
                                    QString& reason);

}  // namespace payment_client
