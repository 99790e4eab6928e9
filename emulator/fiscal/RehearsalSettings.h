#pragma once

#include "FiscalSettings.h"

#include <QString>

#include <cstdint>
#include <optional>

struct Device;

// The register's own service commands for rehearsals (the control's settings dialog sends
// them over any link): they change what register.ini says of the simulated OFD, of the
// storage's replacement and of the model, writing the file itself, so that the file stays the one
// place these settings live and a restart keeps them.
namespace fiscal::rehearsal {

// [OFD] Enabled and DelaySeconds, and Mode when given. 51 for a delay out of range, 113
// when the file cannot be written.
std::int32_t setOfd(Device& device, bool enabled, int delaySeconds,
                    std::optional<FiscalStorageSettings::OfdMode> mode = std::nullopt);

// [FiscalStorage] Replace: installs a new storage with this serial number (16 digits), or
// a made-up one when serial is empty; installed gets the new storage's number. 51 for a
// number of another form or one the register has had before, 113 when the file or the
// state cannot be written. The caller's mode check keeps the shift closed.
std::int32_t installReplacement(Device& device, const QString& serial, QString& installed);

// [Device] Profile: the model the register is from its next command on, each model with
// its own storage and tables. 51 for a model the family does not have, 113 when the file
// cannot be written. The caller's mode check keeps the shift closed.
std::int32_t setModel(Device& device, const QString& profileId);

}  // namespace fiscal::rehearsal
