#pragma once

#include "RecordingDriver.h"

#include <QString>

#include <map>
#include <set>
#include <tuple>
#include <variant>

// The register's tables behind the recording driver, for pages that read and write them:
// ReadTable answers from the map, WriteTable stores into it, GetFieldStruct says which
// fields hold text, and GetECRStatus answers in the mode given. A field never set reads
// as 0 or an empty text.
class FakeTables {
 public:
  using Address = std::tuple<int, int, int>;  // table, row, field
  using Value = std::variant<std::int32_t, QString>;

  FakeTables(RecordingDriver& driver, std::set<Address> textFields);

  void set(int table, int field, Value value) { values[{table, 1, field}] = std::move(value); }
  Value get(int table, int field) const;
  std::int32_t number(int table, int field) const { return std::get<std::int32_t>(get(table, field)); }
  QString text(int table, int field) const { return std::get<QString>(get(table, field)); }
  // "16.3=192" for every write in order.
  QStringList writes;
  std::int32_t mode = 4;
  std::map<Address, Value> values;

 private:
  Address selected(RecordingDriver& driver) const;
  std::set<Address> textFields_;
};

// The text fields of the network tables.
std::set<FakeTables::Address> networkTextFields();
