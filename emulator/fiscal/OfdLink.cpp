/*
 * The simulated OFD, and the confirmation staging that both OFD modes share. exchange walks the
 * queue from the first unconfirmed document and confirms, in one commit, every document whose
 * dueTime has passed. stageConfirmed writes the ticket, moves the queue on and updates the
 * exchange table. Suspension is held per session in device.fiscal.exchangeSuspendedBy; when the
 * set empties, the resume time is stored, and dueTime counts from it. ticketSign gives a stable
 * 18-byte sign for any confirmed document.
 */
#include "OfdLink.h"

#include "Device.h"
#include "ExchangeTable.h"
#include "StateStore.h"
#include "StorageKeys.h"

#include <QCryptographicHash>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace fiscal::ofd {

// For example, a document made at 10:00, resumed at 10:30, with a 60-second delay, is due at
// 10:31.
QDateTime dueTime(const Storage& storage, const StoredDocument& document, int delaySeconds) {
  QDateTime from = document.dateTime;
  if (const auto resumed = storage.exchangeResumedAt(); resumed && *resumed > from) from = *resumed;
  return from.addSecs(delaySeconds);
}

// Everything is staged into change and nothing is committed here. For example, with last number 12
// and number 9 confirmed, 3 stay waiting with document 10 first; when the last document is
// confirmed, the queue is 0 with no first.
void stageConfirmed(const Device& device, const Storage& storage, StateChange& change,
                    std::uint32_t number, const QDateTime& at,
                    const std::optional<QByteArray>& sign) {
  const QString& serial = storage.serial();
  change.put(keys::ticket(serial, number), at.toString(Qt::ISODate));
  if (sign) change.put(keys::ticketSign(serial, number), QString::fromLatin1(sign->toHex()));
  change.put(keys::lastConfirmed(serial), qint64(number));
  const std::uint32_t last = storage.lastNumber();
  const auto stillWaiting = number < last ? storage.document(number + 1) : std::nullopt;
  exchange_table::putQueue(device, change, last - number,
                           stillWaiting ? std::optional(exchange_table::FirstWaiting{
                                              stillWaiting->number, stillWaiting->dateTime})
                                        : std::nullopt);
  exchange_table::putExchange(device, change, at, number);
  // After the fiscal mode is closed the storage's work ends once the OFD has everything.
  if (number == last && storage.phase() == phase::Closed)
    change.put(keys::phase(serial), phase::ArchiveSent);
}

// True when there is nothing to do, so that case never counts as a failure.
bool exchange(Device& device) {
  const FiscalStorageSettings& settings = device.fiscal.settings;
  const Storage storage(device);
  if (settings.ofdMode != FiscalStorageSettings::OfdMode::Simulated) return true;
  if (!storage.installed() || !settings.ofdEnabled || storage.exchangeSuspended()) return true;
  const std::uint32_t last = storage.lastNumber();
  const QDateTime now = device.clock.now();
  std::vector<std::pair<std::uint32_t, QDateTime>> due;
  // The walk stops at the first document that is missing or not yet due, so a later document is
  // never confirmed ahead of an earlier one.
  for (std::uint32_t number = storage.lastConfirmed() + 1; number <= last; ++number) {
    const auto document = storage.document(number);
    if (!document) break;
    const QDateTime at = dueTime(storage, *document, settings.ofdDelaySeconds);
    if (at > now) break;
    due.emplace_back(number, at);
  }
  if (due.empty()) return true;
  StateChange change;
  // Earlier due documents get only their ticket time. stageConfirmed then handles the last due
  // one, setting lastConfirmed and the queue past all of them. No sign is given, so ticketSign
  // derives one.
  for (std::size_t i = 0; i + 1 < due.size(); ++i)
    change.put(keys::ticket(storage.serial(), due[i].first), due[i].second.toString(Qt::ISODate));
  stageConfirmed(device, storage, change, due.back().first, due.back().second);
  return device.store.commit(change);
}

namespace {

// The documents that waited count their delay from the moment the exchange resumed.
bool noteResumed(Device& device) {
  // Without a storage there is nothing to date, and this counts as success.
  const Storage storage(device);
  if (!storage.installed()) return true;
  StateChange change;
  change.put(keys::exchangeResumedAt(storage.serial()), device.clock.now().toString(Qt::ISODate));
  return device.store.commit(change);
}

// With no holders nothing is written. After the release, holders that remain keep the exchange
// suspended; only when the set becomes empty is the resume time written.
bool letGo(Device& device, const std::function<void(std::set<std::uint64_t>&)>& release) {
  std::set<std::uint64_t>& holders = device.fiscal.exchangeSuspendedBy;
  if (holders.empty()) return true;
  release(holders);
  return !holders.empty() || noteResumed(device);
}

}  // namespace

// Inserting a session that already holds is a no-op in the set, and one release then frees it.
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

// Prefers the hex sign stored from a network OFD. Otherwise it takes the first 18 bytes of SHA-256
// over the document's sign and number; for example, sign 123 and number 5 hash "123/5".
QByteArray ticketSign(const Storage& storage, const StoredDocument& document) {
  if (const auto sent =
          storage.device().store.value(keys::ticketSign(storage.serial(), document.number)))
    return QByteArray::fromHex(sent->toLatin1());
  const QByteArray seed =
      QByteArray::number(document.fiscalSign) + '/' + QByteArray::number(document.number);
  return QCryptographicHash::hash(seed, QCryptographicHash::Sha256).left(18);
}

}  // namespace fiscal::ofd
