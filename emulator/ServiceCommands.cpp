#include "CommandHandlers.h"

#include "BootLoader.h"
#include "Device.h"
#include "DeviceTables.h"
#include "ExchangeParams.h"
#include "Firmware.h"
#include "FiscalStorage.h"
#include "GeneralClearing.h"
#include "Passwords.h"
#include "PrintedDocument.h"
#include "ResultCodes.h"
#include "StorageLifecycle.h"
#include "WareStore.h"

namespace service_commands {
namespace {

// The boot loader is written at the factory; no firmware update replaces it.
const QString LoaderVersion = QStringLiteral("3.1");

// Back to waiting for commands: an entered date and a stopped print are forgotten.
std::int32_t returnToIdle(Device& device, StateChange change = {}) {
  DeviceClock::dropEnteredDate(change);
  if (!device.store.commit(change)) return result::StorageFailure;
  device.printer.restart();
  return result::Ok;
}

}  // namespace

std::int32_t getExchangeParam(Device& device, Call& call) {
  PropertyBag& out = call.properties;
  if (!exchange_params::isPort(out.PortNumber())) return result::InvalidParameters;
  const ExchangeParams params = exchange_params::read(device.store, out.PortNumber());
  out.setBaudRate(params.baudRate);
  out.setTimeout(params.timeout);
  out.setTCPPort(params.tcpPort);
  return result::Ok;
}

std::int32_t setExchangeParam(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  if (!exchange_params::isPort(in.PortNumber())) return result::InvalidParameters;
  const ExchangeParams params{in.BaudRate(), in.Timeout(), in.TCPPort()};
  if (const std::int32_t refused = exchange_params::check(params)) return refused;
  StateChange change;
  exchange_params::write(change, in.PortNumber(), params);
  return device.store.commit(change) ? result::Ok : result::StorageFailure;
}

std::int32_t setSCPassword(Device& device, Call& call) {
  return passwords::changeService(device, call.properties.SCPassword(),
                                  call.properties.NewSCPassword());
}

std::int32_t resetECR(Device& device, Call&) { return returnToIdle(device); }

// A restart installs a firmware image that waits for it and leaves the boot loader.
std::int32_t rebootKKT(Device& device, Call&) {
  StateChange change;
  firmware::install(device, change);
  const std::int32_t code = returnToIdle(device, std::move(change));
  if (code != result::Ok) return code;
  firmware::forgetInstalled(device);
  boot_loader::leave(device);
  ++device.restarts;
  return code;
}

std::int32_t readLoaderVersion(Device&, Call& call) {
  call.properties.setLoaderVersion(LoaderVersion);
  return result::Ok;
}

// The technological reset: every table and port setting back to what the factory set.
std::int32_t resetSettings(Device& device, Call&) {
  StateChange change;
  device_tables::resetAll(change, *device.profile);
  exchange_params::resetAll(change);
  return returnToIdle(device, std::move(change));
}

// General clearing and the memory's initialisation wipe the totals the fiscal documents
// stand on, so a register allows them only while its storage has not been registered.
std::int32_t resetSummary(Device& device, Call&) {
  if (fiscal::fiscalized(device)) return result::FNWrongState;
  StateChange change;
  clearTotals(change);
  return returnToIdle(device, std::move(change));
}

// The register's memory as it left the factory: the totals, every table, the port
// settings, the service password, the ware store and the last document. What is not in
// that memory stays: the serial number, the clock, and the fiscal storage, whose serial
// number the fiscal storage table shows again.
std::int32_t initEEPROM(Device& device, Call&) {
  if (fiscal::fiscalized(device)) return result::FNWrongState;
  StateChange change;
  clearTotals(change);
  device_tables::resetAll(change, *device.profile);
  fiscal::stageStorageSerial(device, change);
  exchange_params::resetAll(change);
  passwords::resetService(change);
  wares::clear(change);
  documents::forget(change);
  return returnToIdle(device, std::move(change));
}

}  // namespace service_commands
