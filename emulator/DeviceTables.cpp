/*
 * Stores each model's table fields in the state store under keys built from the model id and the
 * table, row and field numbers, and falls back to the schema's defaults for fields never written.
 * locate turns an address into a Field that read and write take. write checks the value against
 * the schema and commits it alone, while stage adds unchecked values to a caller's change. The
 * register serial field is read from the identity store instead of a key of its own.
 */
#include "DeviceTables.h"

#include "DeviceCodePage.h"
#include "DeviceIdentity.h"
#include "ModelProfile.h"
#include "ResultCodes.h"
#include "StateStore.h"

namespace device_tables {
namespace {

QString modelPrefix(const ModelProfile& profile) {
  return QStringLiteral("table/%1/").arg(QStringView(profile.id));
}

QString keyOf(const ModelProfile& profile, Address at) {
  // For example, table 1, row 2, field 3 gives "table/<id>/1/2/3", under the prefix that resetAll
  // removes.
  return modelPrefix(profile) + QStringLiteral("%1/%2/%3").arg(at.table).arg(at.row).arg(at.field);
}

// 0 when the field can hold the value; else the code that refuses it.
std::int32_t check(const FieldSchema& schema, const FieldValue& value) {
  if (schema.kind == FieldKind::Number) {
    const auto* number = std::get_if<std::int64_t>(&value);
    if (!number) return result::FieldValueNotNumber;
    // Both bounds are inclusive: with min 0 and max 9, the value 9 passes and 10 gets
    // FieldValueOutOfRange.
    return *number < schema.min || *number > schema.max ? result::FieldValueOutOfRange : result::Ok;
  }
  const auto* text = std::get_if<QString>(&value);
  if (!text) return result::InvalidParameters;
  if (!codepage::fits(*text)) return result::TextOutsideCodePage;
  // The length is compared in UTF-16 units only after the text is known to fit the 8-bit code
  // page, where each character takes one byte.
  return text->size() > schema.size ? result::FieldTextTooLong : result::Ok;
}

}  // namespace

const TableSchema* findTable(const ModelProfile& profile, int number) {
  return tableAt(profile.tables, number);
}

const FieldSchema* findField(const TableSchema& table, int number) {
  if (number < 1 || number > int(table.fields.size())) return nullptr;
  // Field numbers start at 1, so field 1 is the schema's first entry.
  return &table.fields[std::size_t(number - 1)];
}

std::int32_t locate(const ModelProfile& profile, Address address, Field& found) {
  const TableSchema* table = findTable(profile, address.table);
  if (!table || address.row < 1 || address.row > rowCount(profile, *table))
    return result::NoSuchTableItem;
  const FieldSchema* schema = findField(*table, address.field);
  if (!schema) return result::NoSuchTableItem;
  // found is assigned only on success; on a refusal the caller's Field is left as it was.
  found = {table, schema, address};
  return result::Ok;
}

FieldValue read(const StateStore& store, const ModelProfile& profile, const Field& field) {
  // The serial number is kept once, by the register's identity; the table shows it.
  if (field.schema->meaning == NamedField::RegisterSerial)
    return identity::serialNumber(store, profile);
  const QString key = keyOf(profile, field.address);
  if (field.schema->kind == FieldKind::Text) {
    if (const auto text = store.value(key)) return *text;
  } else if (const auto number = store.number(key)) {
    return *number;
  }
  // Reached when the key holds nothing of the field's kind, which includes a field never written.
  return defaultFieldValue(*field.table, rowCount(profile, *field.table), field.address.row,
                           field.address.field);
}

FieldValue read(const StateStore& store, const ModelProfile& profile, const TableSchema& table,
                int row, int field) {
  const Address at{tableNumberOf(profile.tables, table), row, field};
  return read(store, profile, Field{&table, findField(table, field), at});
}

FieldValue read(const StateStore& store, const ModelProfile& profile, NamedField field, int row) {
  const FieldAddress at = fieldOf(field);
  return read(store, profile, *at.table, row, at.number);
}

namespace {

void put(StateChange& change, const QString& key, const FieldValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value))
    change.put(key, *number);
  else
    change.put(key, std::get<QString>(value));
}

}  // namespace

std::int32_t write(StateStore& store, const ModelProfile& profile, const Field& field,
                   const FieldValue& value) {
  // A table written back whole (an import) writes such a field with what it holds.
  if (field.schema->readOnly)
    return read(store, profile, field) == value ? result::Ok : result::WrongMode;
  if (const std::int32_t refused = check(*field.schema, value)) return refused;
  StateChange change;
  put(change, keyOf(profile, field.address), value);
  return store.commit(change) ? result::Ok : result::StorageFailure;
}

void stage(StateChange& change, const ModelProfile& profile, const TableSchema& table, int row,
           int field, const FieldValue& value) {
  put(change, keyOf(profile, {tableNumberOf(profile.tables, table), row, field}), value);
}

void stage(StateChange& change, const ModelProfile& profile, NamedField field, int row,
           const FieldValue& value) {
  const FieldAddress at = fieldOf(field);
  stage(change, profile, *at.table, row, at.number, value);
}

void resetAll(StateChange& change, const ModelProfile& profile) {
  // Only this model's table keys go; other models and the serial number, kept under its own key,
  // are untouched.
  change.removePrefix(modelPrefix(profile));
}

}  // namespace device_tables
