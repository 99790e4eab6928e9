/*
 * Copies the register's tables to a file and back through a DeviceCall. Each named method takes
 * its inputs from the shared PropertyBag and leaves its outputs there, and a nonzero code is a
 * failure. Structures caches the table and field layouts asked for along the way. Export reads
 * every field of each existing table number from 1 to 255 and writes the file only after all of
 * them were read. Import reads the whole file and checks every row before writing any, then writes
 * rows in file order and stops at the first refusal.
 */
#include "TablesTransfer.h"

#include "EightBitCodePage.h"
#include "ResultCodes.h"
#include "TablesFile.h"

#include <QFile>
#include <QSaveFile>

#include <map>
#include <utility>

namespace tables_transfer {
namespace {

using tables_file::Row;

// Table numbers are one byte on the register's side.
constexpr std::int32_t lastTableNumber = 255;

struct FieldStruct {
  QString name;
  bool text = false;
  std::int32_t size = 0;
  std::int64_t min = 0;
  std::int64_t max = 0;
};

struct TableStruct {
  std::int32_t rows = 0;
  std::int32_t fields = 0;
};

Outcome refused(std::int32_t code, const QString& reason) { return {code, reason}; }

// Integer properties are 32 bits wide: the limits of a four-byte unsigned field cross as
// their bit pattern.
FieldStruct fieldStructOf(const PropertyBag& properties) {
  // Example: a four-byte unsigned field whose maximum is 4294967295 arrives as -1, and read back
  // through uint32 it becomes 4294967295 again. A field with a negative minimum is signed and
  // keeps its limits as given.
  FieldStruct field{properties.FieldName(), properties.FieldType(), properties.FieldSize(),
                    properties.MINValueOfField(), properties.MAXValueOfField()};
  if (!field.text && field.size == 4 && field.min >= 0)
    field.max = std::int64_t(std::uint32_t(properties.MAXValueOfField()));
  return field;
}

// The register's answers about tables and fields, each asked once.
class Structures {
 public:
  Structures(PropertyBag& properties, const DeviceCall& call) : properties_(properties), call_(call) {}

  std::int32_t table(std::int32_t number, TableStruct& found) {
    // Only successful answers are cached; a failed ask is made again the next time.
    if (const auto known = tables_.find(number); known != tables_.end()) {
      found = known->second;
      return result::Ok;
    }
    // Writes TableNumber into the shared bag (field() also writes FieldNumber), so a caller must
    // set its own numbers again after asking.
    properties_.setTableNumber(number);
    if (const std::int32_t code = call_("GetTableStruct")) return code;
    found = {properties_.RowNumber(), properties_.FieldNumber()};
    tables_[number] = found;
    return result::Ok;
  }

  std::int32_t field(std::int32_t table, std::int32_t number, FieldStruct& found) {
    const std::pair key{table, number};
    if (const auto known = fields_.find(key); known != fields_.end()) {
      found = known->second;
      return result::Ok;
    }
    properties_.setTableNumber(table);
    properties_.setFieldNumber(number);
    if (const std::int32_t code = call_("GetFieldStruct")) return code;
    found = fieldStructOf(properties_);
    fields_[key] = found;
    return result::Ok;
  }

 private:
  PropertyBag& properties_;
  const DeviceCall& call_;
  std::map<std::int32_t, TableStruct> tables_;
  std::map<std::pair<std::int32_t, std::int32_t>, FieldStruct> fields_;
};

QString rowPlace(const Row& row) {
  return QStringLiteral("строка %1 (таблица %2, ряд %3, поле %4)")
      .arg(row.line).arg(row.table).arg(row.row).arg(row.field);
}

// Why the register would refuse the row's value, or Ok.
Outcome checkValue(const Row& row, const FieldStruct& field) {
  const QString place = rowPlace(row);
  if (field.text) {
    const auto* text = std::get_if<QString>(&row.value);
    if (!text) return refused(result::FieldValueNotNumber, place + QStringLiteral(": поле текстовое, значение должно быть в кавычках"));
    if (!EightBitCodePage::windows1251().fits(*text))
      return refused(result::TextOutsideCodePage, place + QStringLiteral(": текст содержит символы вне кодовой страницы ККТ"));
    if (text->size() > field.size)
      return refused(result::FieldTextTooLong, place + QStringLiteral(": текст длиннее %1 символов").arg(field.size));
    return {};
  }
  const auto* number = std::get_if<std::int64_t>(&row.value);
  if (!number) return refused(result::FieldValueNotNumber, place + QStringLiteral(": поле числовое, значение должно быть числом"));
  // Example: with limits 0..255 the value 300 is refused as out of range, and the message names
  // both limits.
  if (*number < field.min || *number > field.max)
    return refused(result::FieldValueOutOfRange,
                   place + QStringLiteral(": значение вне диапазона %1..%2").arg(field.min).arg(field.max));
  return {};
}

Outcome checkRow(Structures& structures, const Row& row) {
  const QString place = rowPlace(row);
  TableStruct table;
  if (const std::int32_t code = structures.table(row.table, table))
    return refused(code, place + QStringLiteral(": таблица недоступна"));
  // Positions read from the file are at least 1, so only the upper bounds need checking.
  if (row.row > table.rows || row.field > table.fields)
    return refused(result::NoSuchTableItem, place + QStringLiteral(": в таблице %1 рядов и %2 полей").arg(table.rows).arg(table.fields));
  FieldStruct field;
  if (const std::int32_t code = structures.field(row.table, row.field, field))
    return refused(code, place + QStringLiteral(": поле недоступно"));
  return checkValue(row, field);
}

// A text field takes ValueOfFieldString alone; a number field takes both properties, so
// whichever of them the register hears as changed carries the same value.
void selectValue(PropertyBag& properties, const Row& row) {
  properties.setTableNumber(row.table);
  properties.setRowNumber(row.row);
  properties.setFieldNumber(row.field);
  if (const auto* text = std::get_if<QString>(&row.value)) {
    properties.setValueOfFieldString(*text);
    return;
  }
  const std::int64_t number = std::get<std::int64_t>(row.value);
  // The integer property holds only 32 bits, so the value crosses as its low 32-bit pattern
  // (4294967295 becomes -1), the mapping fieldStructOf undoes; the string carries the full decimal
  // number.
  properties.setValueOfFieldInteger(std::int32_t(std::uint32_t(number)));
  properties.setValueOfFieldString(QString::number(number));
}

std::int32_t readTableRows(PropertyBag& properties, const DeviceCall& call, Structures& structures,
                           std::int32_t number, const TableStruct& table, std::vector<Row>& rows) {
  // All field layouts are asked before the first ReadTable, so every row's values are typed the
  // same way.
  std::vector<FieldStruct> fields(std::size_t(table.fields));
  for (std::int32_t f = 1; f <= table.fields; ++f)
    if (const std::int32_t code = structures.field(number, f, fields[std::size_t(f - 1)])) return code;
  for (std::int32_t r = 1; r <= table.rows; ++r) {
    for (std::int32_t f = 1; f <= table.fields; ++f) {
      // Set again for every cell, so nothing a previous call left in the bag decides which cell is
      // read.
      properties.setTableNumber(number);
      properties.setRowNumber(r);
      properties.setFieldNumber(f);
      if (const std::int32_t code = call("ReadTable")) return code;
      const FieldStruct& field = fields[std::size_t(f - 1)];
      tables_file::Value value;
      // A number is parsed from ValueOfFieldString rather than the 32-bit integer property, so an
      // unsigned four-byte value keeps its full range; text that does not parse becomes 0.
      if (field.text)
        value = properties.ValueOfFieldString();
      else
        value = std::int64_t(properties.ValueOfFieldString().toLongLong());
      // line stays 0 because these rows were not read from a file.
      rows.push_back({number, r, f, field.name, std::move(value), 0});
    }
  }
  return result::Ok;
}

}  // namespace

Outcome exportTables(PropertyBag& properties, const DeviceCall& call) {
  const QString fileName = properties.FileName();
  if (fileName.isEmpty()) return refused(result::InvalidParameters, QStringLiteral("не задано имя файла"));
  Structures structures(properties, call);
  std::vector<Row> rows;
  for (std::int32_t number = 1; number <= lastTableNumber; ++number) {
    TableStruct table;
    const std::int32_t code = structures.table(number, table);
    // A table number the register does not have is skipped; any other failure ends the export
    // before the file is touched.
    if (code == result::NoSuchTableItem) continue;
    if (code) return refused(code, QStringLiteral("таблица %1 не прочитана").arg(number));
    if (const std::int32_t failed = readTableRows(properties, call, structures, number, table, rows))
      return refused(failed, QStringLiteral("таблица %1 не прочитана").arg(number));
  }
  const QByteArray bytes = tables_file::write(rows);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves any existing file as it was.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return refused(result::InvalidParameters,
                   QStringLiteral("не удалось записать файл \"%1\": %2").arg(fileName, file.errorString()));
  return {};
}

Outcome importTables(PropertyBag& properties, const DeviceCall& call) {
  const QString fileName = properties.FileName();
  QFile file(fileName);
  // An empty name fails here too and is reported with the same open-failure message.
  if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
    return refused(result::InvalidParameters,
                   QStringLiteral("не удалось открыть файл \"%1\": %2").arg(fileName, file.errorString()));
  const tables_file::Reading reading = tables_file::read(file.readAll());
  if (!reading.ok()) return refused(result::InvalidParameters, reading.error);
  Structures structures(properties, call);
  // Every row is checked before the first WriteTable, so a bad value anywhere refuses the file
  // before any row is written.
  for (const Row& row : reading.rows)
    if (Outcome fault = checkRow(structures, row); fault.code) return fault;
  // Counts the leading rows already written, which the refusal message reports if the register
  // refuses a later one.
  std::size_t written = 0;
  for (const Row& row : reading.rows) {
    selectValue(properties, row);
    if (const std::int32_t code = call("WriteTable"))
      return refused(code, rowPlace(row) + QStringLiteral(": не записана; записано строк: %1 из %2")
                               .arg(written).arg(reading.rows.size()));
    ++written;
  }
  return {};
}

}  // namespace tables_transfer
