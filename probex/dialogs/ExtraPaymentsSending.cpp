/*
 * Looks up each sum's driver property by the name "Summ" plus its number and writes the dialog's
 * stored values through one DriverProperties object, in order from the first sum to the last.
 */
#include "ExtraPaymentsSending.h"

#include "DriverSurface.h"
#include "ExtraPaymentsDialog.h"
#include "PropertyAccess.h"

#include <stdexcept>
#include <string>

namespace {

PropertyId summProperty(int number) {
  const PropertyInfo* property = findProperty("Summ" + std::to_string(number));
  // A missing name means the dialog's range and the driver's property table disagree, so this is a
  // logic_error rather than a user error.
  if (!property) throw std::logic_error("no driver property for sum " + std::to_string(number));
  return property->id;
}

}  // namespace

void sendExtraPayments(const ExtraPaymentsDialog& payments) {
  DriverProperties driver;
  for (int number = payments.FirstSumm(); number <= payments.LastSumm(); ++number)
    driver.set(summProperty(number), payments.Summ(number));
}
