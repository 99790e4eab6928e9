/*
 * Thin wrappers that run the table helpers against Driver() under WizardPolicy. Each write is
 * noted in TableWriteJournal before it is made. Reads of optional fields treat NoSuchTableItem as
 * absence. The size and row-count queries drive the register's structure calls directly after
 * mapping the table number.
 */
#include "DeviceTables.h"

#include "ResultCodes.h"
#include "TableHelpers.h"
#include "TableWriteJournal.h"
#include "WizardDriver.h"

namespace Enrolla {

namespace {

// Reads the field; false when the register has no such field.
bool readOptionalField(std::int32_t table, std::int32_t row, std::int32_t field) {
  // On success the value stays in the driver, where the Opt readers below take it.
  const std::int32_t resultCode = tryReadTable(Driver(), WizardPolicy, {table, row, field});
  if (resultCode == result::NoSuchTableItem) return false;
  CheckResult(resultCode);
  return true;
}

}  // namespace

std::int32_t CorrectTableNumber(std::int32_t table) {
  return correctTableNumber(Driver(), WizardPolicy, table);
}

void WriteTableStr(std::int32_t table, std::int32_t row, std::int32_t field, const QString& text) {
  // The note comes first, so a write that then fails is still in the journal.
  TableWriteJournal::NoteWrite({table, row, field});
  writeTableStr(Driver(), WizardPolicy, {table, row, field}, text);
}

void WriteTableValue(std::int32_t table, std::int32_t row, std::int32_t field, std::int32_t value) {
  TableWriteJournal::NoteWrite({table, row, field});
  writeTableValue(Driver(), WizardPolicy, {table, row, field}, value);
}

void WriteTableInt(std::int32_t table, std::int32_t field, std::int32_t value) {
  TableWriteJournal::NoteWrite({table, 1, field});
  writeTableInt(Driver(), WizardPolicy, {table, 1, field}, value);
}

QString ReadTableStr(std::int32_t table, std::int32_t row, std::int32_t field) {
  return readTableStr(Driver(), WizardPolicy, {table, row, field});
}

QString ReadRegistrationField(register_tables::FieldRef at) {
  return ReadTableStr(at.table, 1, at.field).trimmed();
}

// Table, row and field must be set before GetFieldStruct, which leaves the size in FieldSize.
std::int32_t TableFieldSize(std::int32_t table, std::int32_t row, std::int32_t field) {
  TFerox& driver = Driver();
  driver.setTableNumber(CorrectTableNumber(table));
  driver.setRowNumber(row);
  driver.setFieldNumber(field);
  CheckResult(driver.GetFieldStruct());
  return driver.FieldSize();
}

// After GetTableStruct the driver's RowNumber holds the table's row count, not a row set earlier.
std::int32_t TableRowCount(std::int32_t table) {
  TFerox& driver = Driver();
  driver.setTableNumber(CorrectTableNumber(table));
  CheckResult(driver.GetTableStruct());
  return driver.RowNumber();
}

std::int32_t ReadTableInt(std::int32_t table, std::int32_t row, std::int32_t field) {
  return readTableInt(Driver(), WizardPolicy, {table, row, field});
}

QString ReadTableStrOpt(std::int32_t table, std::int32_t row, std::int32_t field) {
  if (!readOptionalField(table, row, field)) return {};
  return Driver().ValueOfFieldString();
}

std::int32_t ReadTableIntOpt(std::int32_t table, std::int32_t row, std::int32_t field) {
  // A missing field and a stored 0 read alike.
  if (!readOptionalField(table, row, field)) return 0;
  return Driver().ValueOfFieldInteger();
}

}  // namespace Enrolla
