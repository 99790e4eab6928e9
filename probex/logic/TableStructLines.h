#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The lines "Таблицы" shows for a table's and a field's structure, in the interface
// language.

struct TableStructure {
  QString name;
  std::int32_t rows = 0;
  std::int32_t fields = 0;
};

struct FieldStructure {
  QString name;
  bool text = false;  // FieldType: true for a text field
  std::int32_t size = 0;
  std::int32_t min = 0;  // the driver's 32 bits; shown unsigned
  std::int32_t max = 0;
};

QStringList tableStructLines(const TableStructure& table);

// The name, type and size lines, and for a number field its limits. With indent the
// name and size lines stand four spaces in, under a heading the caller writes.
QStringList fieldStructLines(const FieldStructure& field, bool indent = false);
