/*
 * Persists marking-code check results for each storage serial: at most one pending result and a
 * list of accepted ones, each under a key built from the serial's storage prefix. Reads go through
 * the store and serial given at construction. Writes are static, take the serial explicitly and
 * only add to a StateChange, so a reader sees them once the change is committed.
 */
#include "CheckResults.h"

#include "StateStore.h"
#include "StorageKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace marking {
namespace {

QString pendingKey(const QString& serial) {
  return fiscal::keys::storagePrefix(serial) + QStringLiteral("marking/pending");
}
QString acceptedKey(const QString& serial) {
  return fiscal::keys::storagePrefix(serial) + QStringLiteral("marking/accepted");
}

// The code's raw bytes are kept as hex text so they survive the trip through JSON.
QJsonObject toJson(const CheckResult& result) {
  return {{"code", QString::fromLatin1(result.code.toHex())},
          {"itemStatus", result.itemStatus},
          {"checkingStatus", result.checkingStatus}};
}

CheckResult fromJson(const QJsonObject& object) {
  return {QByteArray::fromHex(object.value("code").toString().toLatin1()),
          object.value("itemStatus").toInt(), object.value("checkingStatus").toInt()};
}

QString compact(const QJsonDocument& document) {
  return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

}  // namespace

CheckResults::CheckResults(const StateStore& store, const QString& storageSerial)
    : store_(store), serial_(storageSerial) {}

std::optional<CheckResult> CheckResults::pending() const {
  const auto text = store_.value(pendingKey(serial_));
  if (!text) return std::nullopt;
  // Text that is not a JSON object parses to an empty object, which gives an empty code and zero
  // statuses rather than nullopt.
  return fromJson(QJsonDocument::fromJson(text->toUtf8()).object());
}

std::vector<CheckResult> CheckResults::accepted() const {
  std::vector<CheckResult> results;
  const auto text = store_.value(acceptedKey(serial_));
  if (!text) return results;
  // Text that is not a JSON array yields no results, and an element that is not an object reads as
  // an empty result.
  for (const QJsonValue& item : QJsonDocument::fromJson(text->toUtf8()).array())
    results.push_back(fromJson(item.toObject()));
  return results;
}

void CheckResults::putPending(StateChange& change, const QString& storageSerial,
                              const CheckResult& result) {
  change.put(pendingKey(storageSerial), compact(QJsonDocument(toJson(result))));
}

void CheckResults::dropPending(StateChange& change, const QString& storageSerial) {
  change.remove(pendingKey(storageSerial));
}

// The whole list is replaced, so callers must pass every accepted result, not just the new ones.
void CheckResults::putAccepted(StateChange& change, const QString& storageSerial,
                               const std::vector<CheckResult>& results) {
  QJsonArray array;
  for (const CheckResult& result : results) array.append(toJson(result));
  change.put(acceptedKey(storageSerial), compact(QJsonDocument(array)));
}

}  // namespace marking
