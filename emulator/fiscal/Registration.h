#pragma once

#include "FiscalStorage.h"

#include <QString>

#include <cstdint>
#include <variant>

class StateChange;
struct Device;

namespace fiscal {

enum class RegistrationKind {
  First,       // the register's registration: a registration document
  NewStorage,  // a new storage replaces a registered one: re-registration, reason 1
  Changed,     // details changed on the same storage: re-registration, reasons 2 to 4
};

struct RegistrationRequest {
  RegistrationKind kind = RegistrationKind::First;
  QString inn;
  QString rnm;
  std::uint32_t taxSystems = 0;
  std::uint32_t workModes = 0;
  int reasonCode = 0;  // for Changed: 2 to 4
};

// Checks the request against the storage and the register and adds the registration
// document to change: the storage enters its fiscal mode and the fiscal storage table
// takes the registration's details. The tags sent into the open document go into it.
// The register's extended work modes, change reasons, user and OFD details come from
// the fiscal storage table, the format version from the regional settings.
std::variant<std::int32_t, IssuedDocument> registerStorage(Device& device, StateChange& change,
                                                           const RegistrationRequest& request);

}  // namespace fiscal
