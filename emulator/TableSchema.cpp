/*
 * Works out the value a field holds after initialisation, and turns a layout's table numbers,
 * counted from 1, into schemas and back.
 */
#include "TableSchema.h"

#include <algorithm>

FieldValue defaultFieldValue(const TableSchema& table, int rows, int row, int field) {
  const FieldSchema& schema = table.fields[std::size_t(field - 1)];
  // With 10 rows, row 10 gives -1 and row 9 gives -2, so negative RowDefault rows count back from
  // the last row.
  const int fromLast = row - rows - 1;
  const auto exception = std::ranges::find_if(table.rowDefaults, [&](const RowDefault& entry) {
    return (entry.row == row || entry.row == fromLast) && entry.field == field;
  });
  const bool excepted = exception != table.rowDefaults.end();
  if (schema.kind == FieldKind::Number) {
    if (excepted) return exception->number;
    return schema.defaultIsRowNumber ? std::int64_t(row) : schema.defaultNumber;
  }
  const QString text = QString::fromUtf16(excepted ? exception->text : schema.defaultText);
  // "%1" is replaced by the row number, so "Op %1" in row 3 gives "Op 3".
  return text.contains(u"%1") ? text.arg(row) : text;
}

const TableSchema* tableAt(const TableLayout& layout, int number) {
  // Numbers outside 1 through the table count give nullptr.
  if (number < 1 || number > int(layout.tables.size())) return nullptr;
  return layout.tables[std::size_t(number - 1)];
}

int tableNumberOf(const TableLayout& layout, const TableSchema& table) {
  const auto found = std::ranges::find(layout.tables, &table);
  return found == layout.tables.end() ? 0 : int(found - layout.tables.begin()) + 1;
}
