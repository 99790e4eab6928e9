#pragma once

#include "PropertyBag.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string_view>

// The control's ExportTables and ImportTables: every settings table of the register to a
// file and back (the format is tables_file's), through the register's own table commands.
// Both leave TableNumber, RowNumber, FieldNumber and the field properties as the last
// command left them.
namespace tables_transfer {

// Calls one method of the register with the properties as they stand.
using DeviceCall = std::function<std::int32_t(std::string_view method)>;

struct Outcome {
  std::int32_t code = 0;
  QString reason;  // why a refusal was made, for the code's description
};

// Reads every field of every table the register has and writes the file named by
// FileName atomically: a failed export leaves an earlier file whole.
Outcome exportTables(PropertyBag& properties, const DeviceCall& call);

// Reads the file named by FileName and checks every row against the register's tables
// (the table, row and field exist; the value is of the field's kind, within its range or
// size and in the register's code page) before it writes any; then writes the rows in
// the file's order.
Outcome importTables(PropertyBag& properties, const DeviceCall& call);

}  // namespace tables_transfer
