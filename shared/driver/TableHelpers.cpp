/*
 * Carries table reads and writes as sequences of driver property sets and method calls.
 * selectField sets table, row and field; a read then calls ReadTable and fetches the value, and a
 * write sets the value and calls WriteTable. Every result goes through checkResult with the
 * policy, except in tryReadTable, which hands ReadTable's code back. With Mapped numbering the
 * table number goes through correctTableNumber, which may read a model parameter from the register
 * first, so a mapped access can cost extra driver calls.
 */
#include "TableHelpers.h"

#include <algorithm>

namespace {

enum class Access { Read, Write };

// Sets the field's address in the policy's order. A mapped table number is asked of the
// model just before TableNumber is set.
void selectField(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                 TableNumbering numbering, Access access) {
  // Only reads follow readSetsRowFirst; writes always set the table before the row.
  const bool rowFirst = access == Access::Read && policy.readSetsRowFirst;
  if (rowFirst) driver.setRowNumber(field.row);
  // The mapping is evaluated here, after any row-first step, so the model-parameter read comes
  // right before TableNumber is set.
  driver.setTableNumber(numbering == TableNumbering::Mapped
                            ? correctTableNumber(driver, policy, field.table)
                            : field.table);
  if (!rowFirst) driver.setRowNumber(field.row);
  driver.setFieldNumber(field.field);
}

void readTable(TFerox& driver, const DriverPolicy& policy, const TableField& field,
               TableNumbering numbering) {
  checkResult(driver, policy, tryReadTable(driver, policy, field, numbering));
}

}  // namespace

DriverValue readModelParam(TFerox& driver, const DriverPolicy& policy, std::int32_t number) {
  driver.setModelParamNumber(number);
  checkResult(driver, policy, driver.ReadModelParamValue());
  return driver.ModelParamValue();
}

std::int32_t correctTableNumber(TFerox& driver, const DriverPolicy& policy, std::int32_t table) {
  // The first policy entry whose table equals the given one wins; its modelParam names the
  // parameter that holds the model's table number.
  const auto mapped = std::ranges::find(policy.modelTables, table, &ModelTable::table);
  if (mapped == policy.modelTables.end()) return table;
  return valueToInt(readModelParam(driver, policy, mapped->modelParam));
}

std::int32_t tryReadTable(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                          TableNumbering numbering) {
  selectField(driver, policy, field, numbering, Access::Read);
  return driver.ReadTable();
}

std::int32_t readTableInt(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                          TableNumbering numbering) {
  readTable(driver, policy, field, numbering);
  return driver.ValueOfFieldInteger();
}

QString readTableStr(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                     TableNumbering numbering) {
  readTable(driver, policy, field, numbering);
  return driver.ValueOfFieldString();
}

void writeTableInt(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                   std::int32_t value, TableNumbering numbering) {
  selectField(driver, policy, field, numbering, Access::Write);
  driver.setValueOfFieldInteger(value);
  checkResult(driver, policy, driver.WriteTable());
}

void writeTableStr(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                   const QString& text, TableNumbering numbering) {
  selectField(driver, policy, field, numbering, Access::Write);
  driver.setValueOfFieldString(text);
  checkResult(driver, policy, driver.WriteTable());
}

void writeTableValue(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                     std::int32_t value, TableNumbering numbering) {
  selectField(driver, policy, field, numbering, Access::Write);
  // GetFieldStruct fills FieldType for the selected field, and any nonzero FieldType is taken as
  // text, so a value of 42 is then written as the string "42".
  checkResult(driver, policy, driver.GetFieldStruct());
  const bool textField = driver.FieldType();
  if (textField)
    driver.setValueOfFieldString(QString::number(value));
  else
    driver.setValueOfFieldInteger(value);
  checkResult(driver, policy, driver.WriteTable());
}
