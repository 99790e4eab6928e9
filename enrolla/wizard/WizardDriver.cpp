/*
 * Keeps the wizard's single driver object in a function-local static, created on first use and
 * freed only by FreeDriver, and turns non-zero result codes into FeroxError with the driver's
 * description.
 */
#include "WizardDriver.h"

#include "FeroxError.h"

#include <memory>

namespace Enrolla {

namespace {

std::unique_ptr<TFerox>& driverObject() {
  static std::unique_ptr<TFerox> driver;
  return driver;
}

// The text takes its description from the driver's current result.
void raiseWithDescription(TFerox& driver, std::int32_t resultCode) {
  throw FeroxError(
      QStringLiteral("Ошибка %1, %2").arg(resultCode).arg(driver.ResultCodeDescription()));
}

}  // namespace

TFerox& Driver() {
  CreateDriver();
  return *driverObject();
}

void CreateDriver() {
  // A second call keeps the existing object and its settings.
  if (driverObject()) return;
  auto driver = std::make_unique<TFerox>();
  driver->setOFDExchangeSuspended(true);
  driverObject() = std::move(driver);
}

void FreeDriver() { driverObject().reset(); }

bool DriverExists() { return driverObject() != nullptr; }

void DisconnectDriver() {
  if (DriverExists()) Driver().Disconnect();
}

// The driver is reached only for a failure, so a success creates none.
void CheckResult(std::int32_t resultCode) {
  if (resultCode != 0) raiseWithDescription(Driver(), resultCode);
}

const DriverPolicy WizardPolicy{raiseWithDescription, true, ModelTables, false, false};

}  // namespace Enrolla
