/*
 * Fills the answers of the two status commands from the device's state. getECRStatus adds the
 * running firmware, table settings, the clock, the serial number and the tax-password block to the
 * mode and flags. getShortECRStatus adds the open receipt's line count, fixed sensor readings, the
 * previous mode, the printer's last result and, on some models, the last key refresh.
 */
#include "CommandHandlers.h"

#include "CheckKeys.h"
#include "Device.h"
#include "DeviceIdentity.h"
#include "DeviceStatus.h"
#include "DeviceTables.h"
#include "Firmware.h"
#include "FiscalMemory.h"
#include "Receipt.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"
#include "Shift.h"

namespace status_commands {
namespace {

// What the register's sensors read while it is healthy.
constexpr double BatteryVoltage = 3.05;
constexpr double PowerSourceVoltage = 24.1;
constexpr int PrintHeadTemperature = 27;

// Always reads row 1. Callers std::get a number for ShopNumber and a text for Inn; the other
// alternative would throw std::bad_variant_access.
FieldValue settingOf(const Device& device, NamedField field) {
  return device_tables::read(device.store, *device.profile, field);
}

}  // namespace

std::int32_t getECRStatus(Device& device, Call& call) {
  PropertyBag& out = call.properties;
  const QDateTime now = device.clock.now();
  status::reportMode(device, out);
  status::reportFlags(device, out);
  const firmware::Running software = firmware::running(device);
  out.setECRSoftVersion(software.version);
  out.setECRBuild(software.build);
  // A date goes out as a date-time at midnight.
  out.setECRSoftDate(wallClock(software.date, QTime(0, 0)));
  out.setLogicalNumber(
      std::int32_t(std::get<std::int64_t>(settingOf(device, NamedField::ShopNumber))));
  out.setOpenDocumentNumber(std::int32_t(status::documentCount(device)));
  // Reports how this call reached the register, one of the link_interface values.
  out.setPortNumber(call.linkInterface);
  out.setSessionNumber(shift::lastClosedNumber(device.store));
  out.setDate(wallClock(now.date(), QTime(0, 0)));
  out.setTime(now);
  out.setSerialNumber(identity::serialNumber(device));
  out.setINN(std::get<QString>(settingOf(device, NamedField::Inn)));
  out.setIsBlockedByWrongTaxPassword(fiscal_memory::isBlocked(device.store));
  return result::Ok;
}

std::int32_t getShortECRStatus(Device& device, Call& call) {
  PropertyBag& out = call.properties;
  status::reportMode(device, out);
  status::reportFlags(device, out);
  const auto receipt = receipt_store::open(device.store);
  // 0 when no receipt is open.
  out.setQuantityOfOperations(receipt ? int(receipt->lines.size()) : 0);
  out.setBatteryVoltage(BatteryVoltage);
  out.setPowerSourceVoltage(PowerSourceVoltage);
  out.setPreviousECRMode(device.previousMode);
  out.setPrinterHeadTemperature(PrintHeadTemperature);
  out.setLastPrintResult(device.printer.lastPrintResult());
  // Only profiles that refresh keys at shift opening fill these two properties. For the others,
  // they keep whatever the call's properties held.
  if (device.profile->keysUpdatedAtShiftOpening) {
    const auto refresh = fiscal::check_keys::lastShiftOpeningRefresh(device);
    out.setUpdateKeysResultCode(refresh.result);
    out.setUpdateKeysStatus(refresh.status);
  }
  return result::Ok;
}

}  // namespace status_commands
