/*
 * Checks and keeps the register's authorization key in the state store under one entry, as hex
 * text. parse accepts only exactly 32 hex digits and turns them into 16 bytes. The write and
 * rewrite commands first check whether a key is already kept, and record a refusal reason when
 * that state is wrong; both then share one parse-and-commit step. Reset removes the entry whatever
 * the state.
 */
#include "AuthKey.h"

#include "Device.h"
#include "DeviceCall.h"
#include "ResultCodes.h"

namespace auth_key {

std::optional<QByteArray> parse(QStringView hexDigits) {
  // Length is checked first, so 31 or 33 digits fail before any character is read (2 * 16 = 32).
  if (hexDigits.size() != 2 * KeyBytes) return std::nullopt;
  for (const QChar c : hexDigits) {
    const char16_t u = c.unicode();
    // Every character is checked here rather than left to fromHex, because fromHex does not reject
    // characters it cannot read.
    const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    if (!hex) return std::nullopt;
  }
  return QByteArray::fromHex(hexDigits.toLatin1());
}

}  // namespace auth_key

namespace auth_commands {
namespace {

const QString KeyKey = QStringLiteral("authorization/key");

// A key counts as kept whenever the entry exists, whatever its text.
bool keyKept(const Device& device) { return device.store.value(KeyKey).has_value(); }

// Stores the words shown beside the code and passes the code through, so a caller can return the
// refusal in one statement.
std::int32_t refuse(Device& device, std::int32_t code, const QString& reason) {
  device.refusalReason = reason;
  return code;
}

std::int32_t store(Device& device, const Call& call) {
  const auto key = auth_key::parse(call.properties.AuthKey());
  if (!key)
    return refuse(device, result::InvalidParameters,
                  QStringLiteral("ключ авторизации должен состоять ровно из 32 шестнадцатеричных "
                                 "цифр (16 байт)"));
  StateChange change;
  // toHex writes lower-case digits, so a key sent in upper case reads back in lower case.
  change.put(KeyKey, QString::fromLatin1(key->toHex()));
  return device.store.commit(change) ? result::Ok : result::StorageFailure;
}

}  // namespace

std::int32_t writeAuthKey(Device& device, Call& call) {
  if (keyKept(device))
    return refuse(device, result::WrongMode,
                  QStringLiteral("ключ авторизации уже записан: его можно только перезаписать"));
  return store(device, call);
}

std::int32_t rewriteAuthKey(Device& device, Call& call) {
  if (!keyKept(device))
    return refuse(device, result::WrongMode, QStringLiteral("ключ авторизации не записан"));
  return store(device, call);
}

std::int32_t resetAuthKey(Device& device, Call&) {
  StateChange change;
  // No check for a kept key: reset on a device with no key still commits and answers Ok when the
  // commit succeeds.
  change.remove(KeyKey);
  return device.store.commit(change) ? result::Ok : result::StorageFailure;
}

}  // namespace auth_commands
