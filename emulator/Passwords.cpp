/*
 * Decides admission by looking the password up in the operators table, scanning from the last row
 * down. The service password is kept as a state key that falls back to DefaultService when absent.
 * The system administrator is recognised only by being the last row.
 */
#include "Passwords.h"

#include "Device.h"
#include "DeviceTables.h"
#include "ResultCodes.h"

namespace {

const QString ServicePasswordKey = QStringLiteral("passwords/service");

std::int64_t passwordOfRow(const Device& device, int row) {
  return std::get<std::int64_t>(
      device_tables::read(device.store, *device.profile, NamedField::OperatorPassword, row));
}

int operatorRows(const Device& device) { return rowCount(*device.profile, tables::operators); }

// The most privileged row holding the password: administrators come first.
int operatorWithPassword(const Device& device, std::int32_t password) {
  // Scanning downwards makes a password shared by several rows resolve to the highest of them.
  for (int row = operatorRows(device); row >= 1; --row)
    if (passwordOfRow(device, row) == password) return row;
  // 0 means no row matches, since rows are numbered from 1.
  return 0;
}

std::int64_t servicePassword(const Device& device) {
  return device.store.number(ServicePasswordKey).value_or(passwords::DefaultService);
}

}  // namespace

Admission admit(const Device& device, Access access, std::int32_t password) {
  // These pass with operator number 0 whatever password is given.
  if (access == Access::Anyone || access == Access::TaxInspector) return {result::Ok, 0};
  const int row = operatorWithPassword(device, password);
  // Only the last row counts: with 30 rows, a password found in row 30 is the system administrator
  // and one in row 29 is not.
  const bool systemAdministrator = row == operatorRows(device);
  switch (access) {
    case Access::Operator:
      if (row > 0) return {result::Ok, row};
      break;
    case Access::SystemAdministrator:
      if (systemAdministrator) return {result::Ok, row};
      break;
    case Access::TableEditor:
      if (systemAdministrator) return {result::Ok, row};
      // The service engineer is admitted with operator number 0 when no last-row password matches.
      if (password == servicePassword(device)) return {result::Ok, 0};
      break;
    case Access::Anyone:
    case Access::TaxInspector:
      break;
  }
  return {result::WrongPassword, 0};
}

namespace passwords {

std::int32_t changeService(Device& device, std::int32_t current, std::int32_t next) {
  // The current password is checked before the range, so a wrong one reports WrongPassword even
  // when next is invalid.
  if (current != servicePassword(device)) return result::WrongPassword;
  if (next < 0 || next > 99999999) return result::InvalidParameters;
  StateChange change;
  change.put(ServicePasswordKey, next);
  return device.store.commit(change) ? result::Ok : result::StorageFailure;
}

// Removing the key rather than writing DefaultService lets servicePassword's fallback supply it.
void resetService(StateChange& change) { change.remove(ServicePasswordKey); }

}  // namespace passwords
