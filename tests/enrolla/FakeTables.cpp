/*
 * Each handler takes the table, row and field that the page last set as driver properties and
 * answers from, or stores into, the values map at that address. Text fields go through the string
 * properties and all others through the integer ones. Every write is logged as table.field=value
 * with the row left out.
 */
#include "FakeTables.h"

FakeTables::FakeTables(RecordingDriver& driver, std::set<Address> textFields)
    : textFields_(std::move(textFields)) {
  driver.on("GetFieldStruct").does([this](RecordingDriver& d) {
    // FieldType is preset true for text fields and false for all other fields.
    d.preset("FieldType", textFields_.count(selected(d)) > 0);
  });
  driver.on("ReadTable").does([this](RecordingDriver& d) {
    const Address at = selected(d);
    const auto found = values.find(at);
    const bool text = textFields_.count(at) > 0;
    // A field never written reads as an empty text or as 0.
    if (text)
      d.preset("ValueOfFieldString", found == values.end() ? QString() : std::get<QString>(found->second));
    else
      d.preset("ValueOfFieldInteger", found == values.end() ? 0 : std::get<std::int32_t>(found->second));
  });
  driver.on("WriteTable").does([this](RecordingDriver& d) {
    const Address at = selected(d);
    Value value;
    if (textFields_.count(at) > 0)
      value = valueToString(d.value("ValueOfFieldString"));
    else
      value = valueToInt(d.value("ValueOfFieldInteger"));
    values[at] = value;
    const auto& [table, row, field] = at;
    writes << QStringLiteral("%1.%2=%3")
                  .arg(table)
                  .arg(field)
                  .arg(std::holds_alternative<QString>(value) ? std::get<QString>(value)
                                                               : QString::number(std::get<std::int32_t>(value)));
  });
  driver.on("GetECRStatus").does([this](RecordingDriver& d) { d.preset("ECRMode", mode); });
}

// Reads row 1 only, the same row that set() writes.
FakeTables::Value FakeTables::get(int table, int field) const {
  const auto found = values.find({table, 1, field});
  if (found != values.end()) return found->second;
  if (textFields_.count({table, 1, field}) > 0) return QString();
  return 0;
}

FakeTables::Address FakeTables::selected(RecordingDriver& driver) const {
  return {valueToInt(driver.value("TableNumber")), valueToInt(driver.value("RowNumber")),
          valueToInt(driver.value("FieldNumber"))};
}

// The text fields are 21.7, 21.8 and fields 2 to 5 of table 22, all on row 1.
std::set<FakeTables::Address> networkTextFields() {
  return {{21, 1, 7}, {21, 1, 8}, {22, 1, 2}, {22, 1, 3}, {22, 1, 4}, {22, 1, 5}};
}
