#include "OfdLink.h"

#include "Device.h"
#include "ExchangeTable.h"
#include "StateStore.h"
#include "StorageKeys.h"

#include <QCryptographicHash>

#include <functional>
#include <set>

namespace fiscal::ofd {

QDateTime dueTime(const Storage& storage, const StoredDocument& document, int delaySeconds) {
  QDateTime from = document.dateTime;
  if (const auto resumed = storage.exchangeResumedAt(); resumed && *resumed > from) from = *resumed;
  return from.addSecs(delaySeconds);
}

bool exchange(Device& device) {
  const FiscalStorageSettings& settings = device.fiscal.settings;
  const Storage storage(device);
  if (!storage.installed() || !settings.ofdEnabled || storage.exchangeSuspended()) return true;
  const std::uint32_t last = storage.lastNumber();
  std::uint32_t confirmed = storage.lastConfirmed();
  if (confirmed >= last) return true;
  const QDateTime now = device.clock.now();
  StateChange change;
  QDateTime lastDue;
  while (confirmed < last) {
    const auto document = storage.document(confirmed + 1);
    if (!document) break;
    const QDateTime due = dueTime(storage, *document, settings.ofdDelaySeconds);
    if (due > now) break;
    ++confirmed;
    lastDue = due;
    change.put(keys::ticket(storage.serial(), confirmed), due.toString(Qt::ISODate));
  }
  if (change.isEmpty()) return true;
  change.put(keys::lastConfirmed(storage.serial()), qint64(confirmed));
  const auto stillWaiting = confirmed < last ? storage.document(confirmed + 1) : std::nullopt;
  exchange_table::putQueue(device, change, last - confirmed,
                           stillWaiting ? std::optional(exchange_table::FirstWaiting{
                                              stillWaiting->number, stillWaiting->dateTime})
                                        : std::nullopt);
  exchange_table::putExchange(device, change, lastDue, confirmed);
  // After the fiscal mode is closed the storage's work ends once the OFD has everything.
  if (confirmed == last && storage.phase() == phase::Closed)
    change.put(keys::phase(storage.serial()), phase::ArchiveSent);
  return device.store.commit(change);
}

namespace {

// The documents that waited count their delay from the moment the exchange resumed.
bool noteResumed(Device& device) {
  const Storage storage(device);
  if (!storage.installed()) return true;
  StateChange change;
  change.put(keys::exchangeResumedAt(storage.serial()), device.clock.now().toString(Qt::ISODate));
  return device.store.commit(change);
}

bool letGo(Device& device, const std::function<void(std::set<std::uint64_t>&)>& release) {
  std::set<std::uint64_t>& holders = device.fiscal.exchangeSuspendedBy;
  if (holders.empty()) return true;
  release(holders);
  return !holders.empty() || noteResumed(device);
}

}  // namespace

bool holdSuspension(Device& device, std::uint64_t session, bool suspend) {
  if (suspend) {
    device.fiscal.exchangeSuspendedBy.insert(session);
    return true;
  }
  return endSession(device, session);
}

bool endSession(Device& device, std::uint64_t session) {
  return letGo(device, [session](std::set<std::uint64_t>& holders) { holders.erase(session); });
}

bool endAllSuspensions(Device& device) {
  return letGo(device, [](std::set<std::uint64_t>& holders) { holders.clear(); });
}

QByteArray ticketSign(const StoredDocument& document) {
  const QByteArray seed =
      QByteArray::number(document.fiscalSign) + '/' + QByteArray::number(document.number);
  return QCryptographicHash::hash(seed, QCryptographicHash::Sha256).left(18);
}

}  // namespace fiscal::ofd
