#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

// The file ExportTables writes and ImportTables reads: UTF-8 text, one table field value a
// line, separated by semicolons:
//
//   table;row;field;name;value
//   1;1;1;"Номер кассы в магазине";1
//   4;12;1;"Строка клише";"СПАСИБО ЗА ПОКУПКУ!"
//
// The first line is that header. Table, row and field are decimal numbers from 1; the
// name is the field's name, for the reader's eyes only; a number value is written bare
// (an optional minus, decimal digits), a text value in double quotes with each quote
// inside doubled. A quoted text may hold semicolons and line breaks. Lines end in LF or
// CR LF; a last line without an end is read too.
namespace tables_file {

using Value = std::variant<std::int64_t, QString>;

struct Row {
  std::int32_t table = 0;
  std::int32_t row = 0;
  std::int32_t field = 0;
  QString name;
  Value value;
  int line = 0;  // where the row stood in the file it was read from, from 1
};

struct Reading {
  std::vector<Row> rows;
  QString error;  // empty when the whole file was read; otherwise names the line
  bool ok() const { return error.isEmpty(); }
};

QByteArray write(const std::vector<Row>& rows);

// Reads the whole file or nothing: any fault refuses it with its line number.
Reading read(QByteArrayView bytes);

}  // namespace tables_file
