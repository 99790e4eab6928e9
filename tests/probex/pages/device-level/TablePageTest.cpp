/*
 * Tests the table page. Each button writes the spin boxes' and edits' values as driver properties
 * in a fixed order before its one call. Read and write results fill the memo and the value, and
 * failures clear the memo. A four-byte number is shown unsigned, initialisation waits for
 * confirmation, and the file button only picks a path. The fixture presets table 4, row 12, field
 * 1, value 007 and a file name, so every journal is predictable.
 */
#include "DeviceLevelTestSupport.h"
#include "RegisteredPage.h"
#include "TfmTable.h"

namespace {

class TablePage : public DeviceLevelPageTest {
 protected:
  TablePage() {
    fieldOf<QSpinBox>(page, "seTableNumber").setValue(4);
    fieldOf<QSpinBox>(page, "seRowNumber").setValue(12);
    fieldOf<QSpinBox>(page, "seFieldNumber").setValue(1);
    fieldOf<QLineEdit>(page, "edtValue").setText(QStringLiteral("007"));
    fieldOf<QLineEdit>(page, "edtFileName").setText(QStringLiteral("/tmp/t.csv"));
  }
  // The register's answer about a number field of 1 to 99 holding 7.
  void answerNumberField(const char* method) {
    // Both ReadTable and WriteTable can be given the same answer, so the page's display of a
    // number field is checked after either call.
    recorder.on(method)
        .sets("FieldName", QStringLiteral("Номер кассы"))
        .sets("FieldType", false)
        .sets("FieldSize", std::int32_t(1))
        .sets("MINValueOfField", std::int32_t(1))
        .sets("MAXValueOfField", std::int32_t(99))
        .sets("ValueOfFieldInteger", std::int32_t(7))
        .sets("ValueOfFieldString", QStringLiteral("7"));
  }

  RegisteredPage<TfmTable> page;
};

TEST_F(TablePage, EachActionSetsItsPropertiesInOrderBeforeItsOneCall) {
  struct Case {
    const char* button;
    QStringList journal;
  };
  // ReadTable writes FieldNumber before RowNumber, WriteTable sends the value text as typed (007),
  // and InitTable sends no property.
  const Case cases[] = {
      {"btnGetTableStruct", {"TableNumber=4", "GetTableStruct()"}},
      {"btnGetFieldStruct", {"TableNumber=4", "FieldNumber=1", "GetFieldStruct()"}},
      {"btnReadTable", {"TableNumber=4", "FieldNumber=1", "RowNumber=12", "ReadTable()"}},
      {"btnWriteTable",
       {"TableNumber=4", "FieldNumber=1", "RowNumber=12", "ValueOfFieldString=007", "WriteTable()"}},
      {"btnInitTable", {"InitTable()"}},
      {"btnExportTables", {"FileName=/tmp/t.csv", "ExportTables()"}},
      {"btnImportTables", {"FileName=/tmp/t.csv", "ImportTables()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The value is reset before each click so that every journal expects the same 007.
    fieldOf<QLineEdit>(page, "edtValue").setText(QStringLiteral("007"));
    recorder.clearJournal();
    click(page, c.button);
    EXPECT_EQ(recorder.writesAndCalls(), c.journal);
  }
  recorder.clearJournal();
  click(page, "btnShowTablesDlg");
  const QStringList shown = recorder.writesAndCalls();
  ASSERT_EQ(shown.size(), 2);
  // ParentWnd carries a window handle whose value varies, so only its name is checked.
  EXPECT_TRUE(shown[0].startsWith("ParentWnd="));
  EXPECT_EQ(shown[1], "ShowTablesDlg()");
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(TablePage, ShowsATablesStructure) {
  recorder.on("GetTableStruct")
      .sets("TableName", QStringLiteral("Текст в чеке"))
      .sets("RowNumber", std::int32_t(5))
      .sets("FieldNumber", std::int32_t(1));
  click(page, "btnGetTableStruct");
  EXPECT_EQ(memoLines(page), (QStringList{"Название таблицы: Текст в чеке", "Количество рядов: 5",
                                          "Количество полей: 1"}));
}

TEST_F(TablePage, ReadsAndWritesANumberFieldShowingTheValueTheRegisterHolds) {
  answerNumberField("ReadTable");
  click(page, "btnReadTable");
  // The read shows 7 from the register rather than the typed 007; the write result uses the
  // indented layout under a heading line.
  EXPECT_EQ(memoLines(page), (QStringList{"Название поля: Номер кассы", "Тип поля: число",
                                          "Размер поля: 1", "Мин. значение: 1", "Макс. значение: 99"}));
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtValue").text(), "7");

  fieldOf<QLineEdit>(page, "edtValue").setText(QStringLiteral("007"));
  answerNumberField("WriteTable");
  click(page, "btnWriteTable");
  EXPECT_EQ(memoLines(page),
            (QStringList{"Структура поля:", "    Название поля: Номер кассы", "Тип поля: число",
                         "    Размер поля: 1", "Мин. значение: 1", "Макс. значение: 99"}));
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtValue").text(), "7");
}

TEST_F(TablePage, AFailedCallLeavesTheMemoEmptyAndTheValueAsItWas) {
  fieldOf<QPlainTextEdit>(page, "Memo").setPlainText(QStringLiteral("прежнее"));
  // Every call returns 93; the memo, filled with other text beforehand, is emptied and the value
  // stays 007.
  for (const char* method : {"GetTableStruct", "GetFieldStruct", "ReadTable", "WriteTable"})
    recorder.on(method).returns({93});
  for (const char* button : {"btnGetTableStruct", "btnGetFieldStruct", "btnReadTable", "btnWriteTable"}) {
    SCOPED_TRACE(button);
    click(page, button);
    EXPECT_TRUE(memoLines(page).isEmpty());
    EXPECT_EQ(fieldOf<QLineEdit>(page, "edtValue").text(), "007");
  }
}

TEST_F(TablePage, AFourByteUnsignedValueReadsAsTheRegisterHoldsIt) {
  recorder.on("ReadTable")
      .sets("FieldType", false)
      .sets("FieldSize", std::int32_t(4))
      .sets("MINValueOfField", std::int32_t(0))
      .sets("MAXValueOfField", std::int32_t(-1))
      .sets("ValueOfFieldInteger", std::int32_t(-2));
  click(page, "btnReadTable");
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtValue").text(), "4294967294");
}

TEST_F(TablePage, InitialisesTheTablesOnlyAfterYes) {
  // With No, the question is asked once and InitTable is not called; with Yes, InitTable is called
  // once.
  questions.answer = false;
  click(page, "btnInitTable");
  EXPECT_EQ(recorder.callCount("InitTable"), 0);
  ASSERT_EQ(questions.asked.size(), 1);
  EXPECT_EQ(questions.asked[0].caption, "Инициализировать таблицы");
  EXPECT_EQ(questions.asked[0].text, "Вы уверены?");
  EXPECT_EQ(questions.asked[0].icon, MessageBoxes::Icon::Warning);
  questions.answer = true;
  click(page, "btnInitTable");
  EXPECT_EQ(recorder.callCount("InitTable"), 1);
}

TEST_F(TablePage, TheFileButtonAsksForACsvFileToSaveAndCallsNothing) {
  files.answer = QStringLiteral("/data/tables.csv");
  click(page, "btnFileName");
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtFileName").text(), "/data/tables.csv");
  ASSERT_EQ(files.asked.size(), 1);
  EXPECT_EQ(files.asked[0].mode, MessageBoxes::FileMode::Save);
  EXPECT_EQ(files.asked[0].defaultSuffix, "csv");
  EXPECT_EQ(files.asked[0].filter, "CSV (*.csv);;ALL (*.*)");
  // A cancelled choice leaves the previous path in the field.
  files.answer.reset();
  click(page, "btnFileName");
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtFileName").text(), "/data/tables.csv");
  EXPECT_TRUE(recorder.writesAndCalls().isEmpty());
}

}  // namespace
