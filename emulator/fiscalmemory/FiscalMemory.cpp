/*
 * Keeps the fiscal-memory records as compact JSON text in the state store. Each registration and
 * each shift sits under its own numbered key starting at 1, and a separate count key says how many
 * exist. Readers take a StateStore and parse on every call. Writers only add puts and removals to
 * a StateChange, so nothing is visible until the caller commits it. The next record number comes
 * from the stored count, so a change must be committed before the next record is added, or both
 * records would get the same number.
 */
#include "FiscalMemory.h"

#include "Device.h"
#include "DeviceIdentity.h"
#include "Receipt.h"
#include "SalesRegisters.h"
#include "StateStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fiscal_memory {
namespace {

// The count keys hold the highest record number written; readers look only at keys 1 through that
// count.
const QString FiscalizationCountKey = QStringLiteral("fiscalMemory/fiscalizations");
const QString ShiftCountKey = QStringLiteral("fiscalMemory/shifts");
const QString TaxPasswordKey = QStringLiteral("fiscalMemory/taxPassword");
const QString BlockedKey = QStringLiteral("fiscalMemory/blocked");
const QString DecimalsKey = QStringLiteral("fiscalMemory/decimals");

QString fiscalizationKey(int number) {
  return QStringLiteral("fiscalMemory/fiscalization/%1").arg(number);
}
QString shiftKey(int index) { return QStringLiteral("fiscalMemory/shift/%1").arg(index); }

// A missing key and text that does not parse as a JSON object both give nullopt, so callers treat
// a damaged record like an absent one.
std::optional<QJsonObject> readObject(const StateStore& store, const QString& key) {
  const auto text = store.value(key);
  if (!text) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
  if (!document.isObject()) return std::nullopt;
  return document.object();
}

QString compact(const QJsonObject& object) {
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Amounts are kept as the currency's scaled count in text, exact beyond a double's range.
QJsonArray totalsJson(const Totals& totals) {
  QJsonArray array;
  for (const Currency amount : totals) array.append(QString::number(amount.scaled()));
  return array;
}

// Reads at most the four slots of Totals: extra entries are ignored, missing ones stay zero, and a
// string that is not a number reads as zero through toLongLong.
Totals totalsOf(const QJsonArray& array) {
  Totals totals{};
  for (qsizetype i = 0; i < array.size() && i < qsizetype(totals.size()); ++i)
    totals[std::size_t(i)] = Currency::fromScaled(array[i].toString().toLongLong());
  return totals;
}

}  // namespace

int fiscalizationCount(const StateStore& store) {
  return int(store.number(FiscalizationCountKey).value_or(0));
}

// Numbers outside 1 … count give nullopt before any lookup. The password is read back from the
// text addFiscalization wrote, and an unreadable date becomes a null QDate.
std::optional<Fiscalization> fiscalization(const StateStore& store, int number) {
  if (number < 1 || number > fiscalizationCount(store)) return std::nullopt;
  const auto object = readObject(store, fiscalizationKey(number));
  if (!object) return std::nullopt;
  return Fiscalization{number,
                       object->value(u"password").toString().toLongLong(),
                       object->value(u"rnm").toString(),
                       object->value(u"inn").toString(),
                       object->value(u"session").toInt(),
                       QDate::fromString(object->value(u"date").toString(), Qt::ISODate),
                       object->value(u"eklz").toString()};
}

// The new record takes number count + 1, e.g. 4 after three registrations, and its password
// becomes the tax password in force. The MaxFiscalizations limit is not checked here.
void addFiscalization(StateChange& change, const StateStore& store, const Fiscalization& record) {
  const int number = fiscalizationCount(store) + 1;
  change.put(fiscalizationKey(number),
             compact(QJsonObject{{QStringLiteral("password"), QString::number(record.password)},
                                 {QStringLiteral("rnm"), record.rnm},
                                 {QStringLiteral("inn"), record.inn},
                                 {QStringLiteral("session"), record.sessionNumber},
                                 {QStringLiteral("date"), record.date.toString(Qt::ISODate)},
                                 {QStringLiteral("eklz"), record.eklzNumber}}));
  change.put(FiscalizationCountKey, number);
  change.put(TaxPasswordKey, record.password);
}

std::vector<ShiftRecord> shifts(const StateStore& store) {
  std::vector<ShiftRecord> records;
  const int count = int(store.number(ShiftCountKey).value_or(0));
  for (int index = 1; index <= count; ++index) {
    const auto object = readObject(store, shiftKey(index));
    // A missing or damaged record is skipped, so the result can hold fewer entries than the count.
    if (!object) continue;
    records.push_back({object->value(u"number").toInt(),
                       QDate::fromString(object->value(u"date").toString(), Qt::ISODate),
                       totalsOf(object->value(u"totals").toArray())});
  }
  return records;
}

bool recordShift(const Device& device, StateChange& change, int shiftNumber) {
  // A model without fiscal memory, or one not yet registered, records nothing but still returns
  // true, so the clearing report goes on.
  if (!device.profile->fiscalMemory || fiscalizationCount(device.store) == 0) return true;
  const int index = int(device.store.number(ShiftCountKey).value_or(0)) + 1;
  // Past MaxShifts nothing is written, and false tells the caller the memory is full.
  if (index > MaxShifts) return false;
  // The closing shift's totals are the cash amounts of the receipt-amount registers, one slot per
  // receipt type, indexed by the type's value.
  Totals totals{};
  for (const ReceiptType type :
       {ReceiptType::Sale, ReceiptType::Buy, ReceiptType::ReturnSale, ReceiptType::ReturnBuy})
    totals[std::size_t(type)] =
        registers::cashAmount(device.store, registers::byType(registers::ReceiptAmounts, type));
  change.put(
      shiftKey(index),
      compact(QJsonObject{{QStringLiteral("number"), shiftNumber},
                          {QStringLiteral("date"), device.clock.now().date().toString(Qt::ISODate)},
                          {QStringLiteral("totals"), totalsJson(totals)}}));
  change.put(ShiftCountKey, index);
  return true;
}

std::int64_t taxPassword(const StateStore& store) {
  return store.number(TaxPasswordKey).value_or(0);
}

// Any nonzero value counts as blocked. setBlocked removes the key instead of writing zero, so an
// unblocked register has no entry.
bool isBlocked(const StateStore& store) { return store.number(BlockedKey).value_or(0) != 0; }

void setBlocked(StateChange& change, bool blocked) {
  if (blocked)
    change.put(BlockedKey, 1);
  else
    change.remove(BlockedKey);
}

int decimals(const Device& device) {
  // A model without fiscal memory always prints two decimals, whatever is stored; otherwise it
  // prints two until setDecimals writes another value.
  if (!device.profile->fiscalMemory) return 2;
  return int(device.store.number(DecimalsKey).value_or(2));
}

void setDecimals(StateChange& change, int decimals) { change.put(DecimalsKey, decimals); }

QString serialNumber(const Device& device) { return identity::serialNumber(device); }

}  // namespace fiscal_memory
