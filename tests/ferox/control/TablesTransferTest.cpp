/*
 * Tests ExportTables and ImportTables on the embedded register, whose state lives in the test's
 * clean profile. The helpers select a field through TableNumber, RowNumber and FieldNumber, then
 * call WriteTable or ReadTable. Other helpers rewrite the exported file on disk to plant one fault
 * at a time. The fault test relies on ImportTables checking every row before writing any: a valid
 * change earlier in the file must not reach the register.
 */
#include "ControlTestSupport.h"
#include "ResultCodes.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Export and import of the tables through the control, on the embedded register.
class TablesTransfer : public ::testing::Test {
 protected:
  TablesTransfer() {
    QSettings settings(profile.path("ferox.ini"), QSettings::IniFormat);
    settings.setValue("Connection/EmbeddedStateDir", profile.path("register"));
    settings.sync();
    // The control is made only after the settings are synced, so that its constructor reads them.
    // That is why it is held by unique_ptr instead of being a plain member.
    control = std::make_unique<FeroxControl>();
  }

  std::int32_t write(int table, int row, int field, const DriverValue& value) {
    select(table, row, field);
    // The variant's alternative picks the property: a QString goes to ValueOfFieldString and
    // anything else to ValueOfFieldInteger.
    control->setProperty(std::holds_alternative<QString>(value) ? "ValueOfFieldString"
                                                                : "ValueOfFieldInteger",
                         value);
    return control->callMethod("WriteTable");
  }

  DriverValue read(int table, int row, int field, const char* property) {
    select(table, row, field);
    // EXPECT rather than ASSERT, because the helper must still return a value.
    EXPECT_EQ(control->callMethod("ReadTable"), 0);
    return control->getProperty(property);
  }

  std::int32_t transfer(const char* method, const QString& file) {
    control->setProperty("FileName", file);
    return control->callMethod(method);
  }

  QString description() { return valueToText(control->getProperty("ResultCodeDescription")); }

  static QByteArray contentsOf(const QString& file) {
    QFile f(file);
    // A file that cannot be opened gives empty bytes, which the caller's comparisons then fail on.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  static void replace(const QString& file, const QByteArray& from, const QByteArray& to) {
    QByteArray bytes = contentsOf(file);
    // Checked first so that a change in the export format fails here instead of leaving the file
    // untouched.
    ASSERT_TRUE(bytes.contains(from)) << from.toStdString();
    bytes.replace(from, to);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  static void append(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(bytes);
  }

  CleanProfile profile;
  std::unique_ptr<FeroxControl> control;

 private:
  void select(int table, int row, int field) {
    control->setProperty("TableNumber", table);
    control->setProperty("RowNumber", row);
    control->setProperty("FieldNumber", field);
  }
};

TEST_F(TablesTransfer, ExportsEveryTableAndImportsItBack) {
  ASSERT_EQ(write(1, 1, 1, std::int32_t(7)), 0);
  ASSERT_EQ(write(4, 12, 1, QStringLiteral("ДО; \"СКОРОЙ\" ВСТРЕЧИ")), 0);
  const QString file = profile.path("tables.csv");
  ASSERT_EQ(transfer("ExportTables", file), 0) << description().toStdString();
  const QByteArray exported = contentsOf(file);
  EXPECT_TRUE(exported.startsWith("table;row;field;name;value\n1;1;1;\"Номер кассы в магазине\";7\n"));
  // The text keeps its semicolon inside quotes, and its quotes are doubled.
  EXPECT_TRUE(exported.contains(";\"ДО; \"\"СКОРОЙ\"\" ВСТРЕЧИ\"\n"));

  // Both fields are changed so that the import has to restore them.
  ASSERT_EQ(write(1, 1, 1, std::int32_t(3)), 0);
  ASSERT_EQ(write(4, 12, 1, QStringLiteral("ИНАЧЕ")), 0);
  ASSERT_EQ(transfer("ImportTables", file), 0) << description().toStdString();
  EXPECT_EQ(read(1, 1, 1, "ValueOfFieldInteger"), DriverValue(std::int32_t(7)));
  EXPECT_EQ(read(4, 12, 1, "ValueOfFieldString"), DriverValue(QStringLiteral("ДО; \"СКОРОЙ\" ВСТРЕЧИ")));

  const QString again = profile.path("again.csv");
  ASSERT_EQ(transfer("ExportTables", again), 0);
  // Exporting again after the import must give the same bytes, so the round trip is stable.
  EXPECT_EQ(contentsOf(again), exported);
}

struct ImportFault {
  QByteArray from;  // a text of the exported file; empty: the fault is a row added at the end
  QByteArray to;
  // code is what ImportTables must return, and reason is a fragment its description must contain.
  std::int32_t code;
  const char* reason;
};

// Every row is checked before any is written: with a bad row anywhere, the first row's
// new value is not written either.
TEST_F(TablesTransfer, RefusesAFileWithABadRowWritingNothing) {
  const QByteArray firstRow = "1;1;1;\"Номер кассы в магазине\";";
  // The cases are the value 100 (the range is 1 to 99), a quoted value in a numeric field, a
  // missing table, row and field, a character outside the code page, a bare number in a text
  // field, 300 characters of text, a quote left open at the end of the file, and a broken header.
  // The last two are file format errors and give InvalidParameters.
  const ImportFault faults[] = {
      {firstRow + "5\n", firstRow + "100\n", result::FieldValueOutOfRange,
       "строка 2 (таблица 1, ряд 1, поле 1): значение вне диапазона 1..99"},
      {firstRow + "5\n", firstRow + "\"5\"\n", result::FieldValueNotNumber,
       "поле числовое, значение должно быть числом"},
      {{}, "200;1;1;\"\";1\n", result::NoSuchTableItem,
       "(таблица 200, ряд 1, поле 1): таблица недоступна"},
      {{}, "1;1;999;\"\";1\n", result::NoSuchTableItem, "(таблица 1, ряд 1, поле 999): в таблице"},
      {{}, "1;999;1;\"\";1\n", result::NoSuchTableItem, "(таблица 1, ряд 999, поле 1): в таблице"},
      {{}, "4;1;1;\"\";\"☺\"\n", result::TextOutsideCodePage,
       "текст содержит символы вне кодовой страницы ККТ"},
      {{}, "4;1;1;\"\";5\n", result::FieldValueNotNumber,
       "поле текстовое, значение должно быть в кавычках"},
      {{}, "4;1;1;\"\";\"" + QByteArray(300, 'A') + "\"\n", result::FieldTextTooLong, "текст длиннее"},
      {{}, "4;1;1;\"\";\"", result::InvalidParameters, "файла таблиц: кавычка не закрыта"},
      {"table;row", "tables;row", result::InvalidParameters,
       "Строка 1 файла таблиц: ожидается заголовок"},
  };
  const QString file = profile.path("tables.csv");
  for (const ImportFault& fault : faults) {
    SCOPED_TRACE(fault.reason);
    // A fresh export each round undoes the previous case's edits.
    ASSERT_EQ(transfer("ExportTables", file), 0);
    // This valid change of the first row from 1 to 5 comes before the fault in the file. The check
    // below expects 1 to remain.
    replace(file, firstRow + "1\n", firstRow + "5\n");
    if (fault.from.isEmpty())
      append(file, fault.to);
    else
      replace(file, fault.from, fault.to);
    EXPECT_EQ(transfer("ImportTables", file), fault.code);
    EXPECT_TRUE(description().contains(QString::fromUtf8(fault.reason))) << description().toStdString();
    EXPECT_EQ(read(1, 1, 1, "ValueOfFieldInteger"), DriverValue(std::int32_t(1)));
  }
}

TEST_F(TablesTransfer, ReportsFilesItCannotReadOrWrite) {
  // Missing files, unwritable paths and an empty FileName all give InvalidParameters. The
  // description names the file or says the write failed.
  EXPECT_EQ(transfer("ImportTables", profile.path("missing.csv")), result::InvalidParameters);
  EXPECT_TRUE(description().contains("missing.csv"));
  EXPECT_EQ(transfer("ExportTables", profile.path("no/such/folder/t.csv")), result::InvalidParameters);
  EXPECT_TRUE(description().contains("не удалось записать файл"));
  EXPECT_EQ(transfer("ExportTables", QString()), result::InvalidParameters);
}

}  // namespace
