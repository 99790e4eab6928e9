#pragma once

#include "DriverPolicy.h"

#include <QString>

#include <cstdint>

// Reads and writes of the register's tables over the contract, each one call, for either
// program by its policy. Every step but tryReadTable is checked by the policy.

// One field of a table.
struct TableField {
  std::int32_t table;
  std::int32_t row;
  std::int32_t field;
};

// Whether a helper maps the table number through correctTableNumber or uses it as given.
enum class TableNumbering { Mapped, AsGiven };

// The value of a model parameter: ModelParamNumber, then ReadModelParamValue (checked).
DriverValue readModelParam(TFerox& driver, const DriverPolicy& policy, std::int32_t number);

// The model's own number of a table the policy maps; any other number as it is, without
// asking the register.
std::int32_t correctTableNumber(TFerox& driver, const DriverPolicy& policy, std::int32_t table);

// Selects the field and reads it; returns ReadTable's result, unchecked.
std::int32_t tryReadTable(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                          TableNumbering numbering = TableNumbering::Mapped);
std::int32_t readTableInt(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                          TableNumbering numbering = TableNumbering::Mapped);
QString readTableStr(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                     TableNumbering numbering = TableNumbering::Mapped);

void writeTableInt(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                   std::int32_t value, TableNumbering numbering = TableNumbering::Mapped);
void writeTableStr(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                   const QString& text, TableNumbering numbering = TableNumbering::Mapped);
// Asks the field's type first (GetFieldStruct): a text field gets the number as its
// decimal text.
void writeTableValue(TFerox& driver, const DriverPolicy& policy, const TableField& field,
                     std::int32_t value, TableNumbering numbering = TableNumbering::Mapped);
