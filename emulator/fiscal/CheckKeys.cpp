/*
 * Tracks which generation of check keys the storage holds, as a number in the state store under
 * its serial, and compares it with the key service's generation from settings. refresh answers the
 * command byte-wise and prints a slip when nothing is due. refreshAtShiftOpening writes the
 * outcome into the shift's change, and lastShiftOpeningRefresh reads it back or derives it from
 * the current need.
 */
#include "CheckKeys.h"

#include "CommandOutputs.h"
#include "Device.h"
#include "PrintedDocument.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "Storage.h"
#include "StorageKeys.h"

namespace fiscal::check_keys {
namespace {

std::int32_t printSlip(Device& device, const QString& outcome) {
  const QStringList lines = PrintedDocument(device)
                                .centered(QStringLiteral("ОБНОВЛЕНИЕ КЛЮЧЕЙ ПРОВЕРКИ КМ"))
                                .text(outcome)
                                .pair(QStringLiteral("ДАТА"),
                                      device.clock.now().toString(QStringLiteral("dd.MM.yy hh:mm")))
                                .lines();
  return documents::print(device, lines);
}

qint64 heldGeneration(const Device& device, const Storage& storage) {
  // A storage that never took keys counts as generation 0.
  return device.store.number(keys::checkKeys(storage.serial())).value_or(0);
}

// What the storage knows of its keys without the service: older than the service's set
// (bit 0), or none at all (bit 1).
std::int32_t needs(const Device& device, const Storage& storage) {
  // With service generation 3, held 0 gives status 3, held 2 gives 1, and held 3 gives 0.
  const qint64 held = heldGeneration(device, storage);
  std::int32_t status = 0;
  if (held < device.fiscal.settings.keyGeneration) status |= 1;
  if (held == 0) status |= 2;
  return status;
}

// Bits 0 and 1 carry the needs, so the key count starts at bit 2. Two keys taken give status 8.
constexpr int KeyCountShift = 2;

}  // namespace

std::int32_t refresh(Device& device, QByteArray& answer) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const FiscalStorageSettings& service = device.fiscal.settings;
  // An unreachable service still answers Ok, with byte 255. Nothing is stored and no slip is
  // printed.
  if (!service.keyServiceReachable) {
    answer.append(char(NoService));
    return result::Ok;
  }
  const qint64 held = heldGeneration(device, storage);
  if (held >= service.keyGeneration) {
    // The slip is printed before the byte is added, so a print failure refuses the command with no
    // answer byte.
    if (const std::int32_t code = printSlip(device, QStringLiteral("КЛЮЧИ УЖЕ ОБНОВЛЕНЫ")))
      return code;
    answer.append(char(AlreadyCurrent));
    return result::Ok;
  }
  StateChange change;
  // The storage jumps straight to the service's generation, whatever generations lie between.
  change.put(keys::checkKeys(storage.serial()), qint64(service.keyGeneration));
  if (const std::int32_t code = commit(device, change)) return code;
  answer.append(char(service.keysPerGeneration));
  return result::Ok;
}

void refreshAtShiftOpening(const Device& device, StateChange& change) {
  if (!device.profile->keysUpdatedAtShiftOpening) return;
  const Storage storage(device);
  const FiscalStorageSettings& service = device.fiscal.settings;
  // Left at its defaults (254, status 0) when the service answers and the storage already holds
  // its generation.
  ShiftOpeningRefresh outcome;
  if (!service.keyServiceReachable) {
    outcome = {NoService, needs(device, storage)};
  } else if (heldGeneration(device, storage) < service.keyGeneration) {
    change.put(keys::checkKeys(storage.serial()), qint64(service.keyGeneration));
    // After a refresh, the status carries only the key count; the need bits are clear because the
    // storage is now current.
    outcome = {result::Ok, service.keysPerGeneration << KeyCountShift};
  }
  change.put(keys::keysUpdateResult(storage.serial()), outcome.result);
  change.put(keys::keysUpdateStatus(storage.serial()), outcome.status);
}

ShiftOpeningRefresh lastShiftOpeningRefresh(const Device& device) {
  const Storage storage(device);
  const auto result = device.store.number(keys::keysUpdateResult(storage.serial()));
  const auto status = device.store.number(keys::keysUpdateStatus(storage.serial()));
  // Until a shift-opening refresh has been stored, 254 is reported with what the storage needs
  // now.
  if (!result || !status) return {AlreadyCurrent, needs(device, storage)};
  return {std::int32_t(*result), std::int32_t(*status)};
}

}  // namespace fiscal::check_keys
