/*
 * Keeps each model's serial number under its own store key: a generated one when the model is
 * first set up (except the fiscal-memory model), or one entered once by hand. Readers get an empty
 * string while none is stored. ensureSerialNumber and enterSerialNumber both write through
 * storeSerialNumber and commit their own change.
 */
#include "DeviceIdentity.h"

#include "Device.h"
#include "ResultCodes.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace identity {
namespace {

QString keyOf(const ModelProfile& profile) {
  return QStringLiteral("serial/%1").arg(QStringView(profile.id));
}

// Sixteen digits: the model number, then twelve at random.
QString newSerialNumber(int modelId) {
  const quint64 unique = QRandomGenerator::system()->bounded(quint64(1000000000000));
  // The model number is zero-padded to four digits and the random part to twelve: model 57 with 42
  // drawn gives "0057000000000042".
  return QStringLiteral("%1%2").arg(modelId, 4, 10, QChar(u'0')).arg(unique, 12, 10, QChar(u'0'));
}

bool isSerialNumber(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^\\d{1,20}$"));
  static const QRegularExpression zeros(QStringLiteral("^0+$"));
  // Both tests must pass: "0001" is accepted, while "000", "12a" and anything past twenty digits
  // are refused.
  return digits.match(text).hasMatch() && !zeros.match(text).hasMatch();
}

}  // namespace

QString serialNumber(const StateStore& store, const ModelProfile& profile) {
  return store.value(keyOf(profile)).value_or(QString());
}

QString serialNumber(const Device& device) { return serialNumber(device.store, *device.profile); }

bool ensureSerialNumber(Device& device) {
  // An existing key, even one holding empty text, counts as a number already made, so no new one
  // replaces it.
  if (device.profile->fiscalMemory || device.store.value(keyOf(*device.profile))) return true;
  StateChange change;
  storeSerialNumber(change, device, newSerialNumber(device.profile->modelId));
  return device.store.commit(change);
}

void storeSerialNumber(StateChange& change, const Device& device, const QString& number) {
  change.put(keyOf(*device.profile), number);
}

std::int32_t enterSerialNumber(Device& device, const QString& serial) {
  if (!serialNumber(device).isEmpty()) {
    device.refusalReason = QStringLiteral("повторный ввод запрещен");
    return result::SerialNumberAlreadySet;
  }
  if (!isSerialNumber(serial)) {
    device.refusalReason = QStringLiteral("Заводской номер: от 1 до 20 цифр, не одни нули");
    return result::InvalidParameters;
  }
  StateChange change;
  storeSerialNumber(change, device, serial);
  return device.store.commit(change) ? result::Ok : result::StorageFailure;
}

}  // namespace identity
