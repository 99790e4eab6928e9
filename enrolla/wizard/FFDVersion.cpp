/*
 * Reads and writes the format version in the fields that suit the register: a cash core register
 * keeps its own version and registration format fields, while other registers keep a version field
 * plus a separate registration format.
 */
#include "FFDVersion.h"

#include "DeviceCapabilities.h"
#include "DeviceTables.h"
#include "RegisterTables.h"

namespace Enrolla {

std::int32_t ReadFFDVersion() {
  using namespace register_tables;
  if (IsCashCore())
    return ReadTableInt(CashCoreFormatVersion.table, 1, CashCoreFormatVersion.field);
  return ReadTableInt(FormatVersion.table, 1, FormatVersion.field);
}

void WriteFFDVersion(std::int32_t version) {
  using namespace register_tables;
  if (IsCashCore()) {
    // Version 1 is written as 0 on a cash core; other versions go as they are.
    WriteTableValue(CashCoreRegistrationFormat.table, 1, CashCoreRegistrationFormat.field,
                    version == 1 ? 0 : version);
    return;
  }
  WriteTableValue(FormatVersion.table, 1, FormatVersion.field, version);
  // A positive version also sets the registration format to 2; version 0 writes only the version
  // field.
  if (version > 0) WriteTableValue(RegistrationFormat.table, 1, RegistrationFormat.field, 2);
}

}  // namespace Enrolla
