/*
 * Tests tables_file, the text format for register tables. It is a header line
 * "table;row;field;name;value" followed by one semicolon-separated line per field, with names and
 * text values in quotes. write turns Rows into bytes. read returns a Reading with the rows, each
 * carrying the physical line it started on, or an error naming a line. Any malformed input refuses
 * the whole file: error set, no rows.
 */
#include "ControlTestSupport.h"
#include "TablesFile.h"

#include <gtest/gtest.h>

namespace {

using tables_file::Row;

TEST(TablesFile, WritesAndReadsBackNumbersAndTextsWithQuotesSeparatorsAndLineBreaks) {
  // Each Row holds table, row, field, name, a value that is an integer or text, and the source
  // line that read fills in. The line is given as 0 here.
  const std::vector<Row> rows = {
      {1, 1, 1, QStringLiteral("Номер кассы"), std::int64_t(1), 0},
      {1, 2, 5, QStringLiteral("Знак \"минус\""), std::int64_t(-7), 0},
      {4, 12, 1, QStringLiteral("Клише"), QStringLiteral("СПАСИБО; \"ЗА\"\nПОКУПКУ!"), 0},
      {4, 13, 1, QStringLiteral("Клише"), QString(), 0},
      {9, 1, 1, QString(), std::int64_t(4294967295), 0},
  };
  // Names and text values are quoted, and integers are written bare.
  const QByteArray bytes = tables_file::write(rows);
  EXPECT_TRUE(bytes.startsWith("table;row;field;name;value\n1;1;1;\"Номер кассы\";1\n"));
  const tables_file::Reading reading = tables_file::read(bytes);
  ASSERT_TRUE(reading.ok()) << reading.error.toStdString();
  ASSERT_EQ(reading.rows.size(), rows.size());
  const int lines[] = {2, 3, 4, 6, 7};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(reading.rows[i].table, rows[i].table);
    EXPECT_EQ(reading.rows[i].row, rows[i].row);
    EXPECT_EQ(reading.rows[i].field, rows[i].field);
    EXPECT_EQ(reading.rows[i].name, rows[i].name);
    EXPECT_EQ(reading.rows[i].value, rows[i].value);
    EXPECT_EQ(reading.rows[i].line, lines[i]);
  }
}

TEST(TablesFile, ReadsCrLfAndALastLineWithoutAnEnd) {
  // Lines ending in CRLF are accepted, as is a last line with no line end.
  const tables_file::Reading reading =
      tables_file::read("table;row;field;name;value\r\n1;1;1;\"a\";5\r\n2;1;1;\"b\";\"x\"");
  ASSERT_TRUE(reading.ok()) << reading.error.toStdString();
  ASSERT_EQ(reading.rows.size(), 2u);
  // A quoted value is read as text, never as a number.
  EXPECT_EQ(reading.rows[1].value, tables_file::Value(QStringLiteral("x")));
}

struct RefusedCase {
  QByteArray file;
  const char* error;
};

TEST(TablesFile, RefusesAMalformedFileWholeNamingTheLine) {
  const QByteArray header = "table;row;field;name;value\n";
  const RefusedCase cases[] = {
      {"", "Строка 1 файла таблиц: ожидается заголовок \"table;row;field;name;value\""},
      {"1;1;1;\"a\";5\n", "Строка 1 файла таблиц: ожидается заголовок \"table;row;field;name;value\""},
      {header + "1;1;1;\"a\";5\n\n", "Строка 3 файла таблиц: ожидается 5 значений через \";\", а не 1"},
      {header + "1;1;1;\"a\"\n", "Строка 2 файла таблиц: ожидается 5 значений через \";\", а не 4"},
      {header + "0;1;1;\"a\";5\n", "Строка 2 файла таблиц: номер таблицы должен быть числом от 1 до 65535"},
      {header + "1;x;1;\"a\";5\n", "Строка 2 файла таблиц: номер ряда должен быть числом от 1 до 65535"},
      {header + "1;1;\"1\";\"a\";5\n", "Строка 2 файла таблиц: номер поля должен быть числом от 1 до 65535"},
      {header + "1;1;1;\"a\";5.5\n", "Строка 2 файла таблиц: значение должно быть числом или текстом в кавычках"},
      {header + "1;1;1;\"a\";9999999999999999999\n", "Строка 2 файла таблиц: значение должно быть числом или текстом в кавычках"},
      {header + "1;1;1;\"a\";\"open\n", "Строка 2 файла таблиц: кавычка не закрыта"},
      {header + "1;1;1;\"a\"b;5\n", "Строка 2 файла таблиц: после закрывающей кавычки ожидается \";\""},
      {header + "1;1;1;a\"b;5\n", "Строка 2 файла таблиц: кавычка внутри значения без кавычек"},
      {header + "1;1;1;\"a\";5\r", "Строка 2 файла таблиц: возврат каретки без перевода строки"},
      {header + "1;1;1;\"a\xff\";5\n", "Строка 1 файла таблиц: файл не в кодировке UTF-8"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const tables_file::Reading reading = tables_file::read(c.file);
    EXPECT_EQ(reading.error, QString::fromUtf8(c.error));
    // A refused file yields no rows at all, not the rows read before the fault.
    EXPECT_TRUE(reading.rows.empty());
  }
}

}  // namespace
