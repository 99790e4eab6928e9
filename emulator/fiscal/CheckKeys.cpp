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

}  // namespace

std::int32_t refresh(Device& device, QByteArray& answer) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const FiscalStorageSettings& service = device.fiscal.settings;
  if (!service.keyServiceReachable) {
    answer.append(char(NoService));
    return result::Ok;
  }
  const qint64 held = device.store.number(keys::checkKeys(storage.serial())).value_or(0);
  if (held >= service.keyGeneration) {
    if (const std::int32_t code = printSlip(device, QStringLiteral("КЛЮЧИ УЖЕ ОБНОВЛЕНЫ")))
      return code;
    answer.append(char(AlreadyCurrent));
    return result::Ok;
  }
  StateChange change;
  change.put(keys::checkKeys(storage.serial()), qint64(service.keyGeneration));
  if (const std::int32_t code = commit(device, change)) return code;
  answer.append(char(service.keysPerGeneration));
  return result::Ok;
}

}  // namespace fiscal::check_keys
