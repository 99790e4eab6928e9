/*
 * Checks the extended service page's helpers and buttons. Three tests call pure helpers directly:
 * the table writes of each print form, the OSU status texts, and the text taken from a
 * board-version answer. The fixture builds the page on a recording driver and presets the user's
 * password. It swaps the question-box hook for one that records each question's text and answers
 * answerYes, and its destructor restores the previous hook. The page tests compare the driver's
 * journal of writes and calls for each button.
 */
#include "ExtendedServiceValues.h"
#include "MessageBoxes.h"
#include "RecordingDriverScope.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"
#include "TfmExtendedService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Each form writes four head entries as {table, field, value}, then table 8. Field 1 gets 1,
// fields 2 to 23 get the element font except field 18, which gets the total font, and field 24
// gets 5. That makes 28 writes in all.
TEST(ExtendedServiceValues, PrintFormsWriteTheirTablesInOrder) {
  struct Case {
    PrintForm form;
    std::vector<TableWrite> head;  // the layout, template and forms of print
    int elementFont;
    int totalFont;
  };
  const Case cases[] = {
      {PrintForm::Classic, {{1, 16, 1}, {1, 29, 4}, {17, 18, 0}, {17, 56, 0}}, 1, 2},
      {PrintForm::Compact, {{1, 16, 3}, {1, 29, 2}, {17, 18, 6}, {17, 56, 6}}, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.form));
    std::vector<TableWrite> expected = c.head;
    expected.push_back({8, 1, 1});
    for (int field = 2; field <= 23; ++field)
      expected.push_back({8, field, field == 18 ? c.totalFont : c.elementFont});
    expected.push_back({8, 24, 5});
    EXPECT_EQ(printFormWrites(c.form), expected);
    EXPECT_EQ(expected.size(), 28u);
  }
}

// Only 0, 1 and 255 have their own texts, printed with a two-digit hex prefix. Any other value,
// negative included, prints in decimal with the same unknown-value text.
TEST(ExtendedServiceValues, OsuSupportTexts) {
  const std::pair<int, const char*> cases[] = {
      {0, "0x00, ФН поддерживает ОСУ, режим ОСУ не активен"},
      {1, "0x01, ФН поддерживает ОСУ и ОСУ активна"},
      {255, "0xFF, ФН не поддерживает ОСУ"},
      {2, "2, Неизвестное значение"},
      {-1, "-1, Неизвестное значение"},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(OsuSupportValueToString(value), QString::fromUtf8(text)) << value;
}

// The first three bytes are skipped, and the rest becomes text with its surrounding spaces
// trimmed. An answer of three bytes or fewer gives an empty text.
TEST(ExtendedServiceValues, BoardVersionIsTheTextAfterTheCodeAndTheErrorByte) {
  const std::pair<QByteArray, const char*> cases[] = {
      {QByteArray::fromHex("FEEB00") + "  2.4.1 14.03.2024 ", "2.4.1 14.03.2024"},
      {QByteArray::fromHex("FEEB00D3CC"), "УМ"},
      {QByteArray::fromHex("FEEB00"), ""},
      {QByteArray::fromHex("FEEB"), ""},
      {QByteArray(), ""},
  };
  for (const auto& [answer, text] : cases)
    EXPECT_EQ(boardVersionFromAnswer(answer), QString::fromUtf8(text)) << answer.toHex().data();
}

class ExtendedServicePage : public ::testing::Test {
 protected:
  ExtendedServicePage() {
    previousQuestion_ =
        MessageBoxes::setQuestionHook([this](QWidget*, const MessageBoxes::Question& q) {
          questions << q.text;
          return answerYes;
        });
    // The page must put this value back as the user's password after each service write.
    recorder.preset("Password", std::int32_t(30));
  }
  ~ExtendedServicePage() override { MessageBoxes::setQuestionHook(std::move(previousQuestion_)); }

  void click(const char* name) { page.findChild<QPushButton*>(QLatin1String(name))->click(); }
  QLineEdit& edit(const char* name) { return *page.findChild<QLineEdit*>(QLatin1String(name)); }
  // A service write reads the field's structure first. It switches to the service password only
  // around WriteTable, then sets the password back to 30.
  static QStringList serviceWrite(int field, int value) {
    return {"TableNumber=10",
            "RowNumber=1",
            QStringLiteral("FieldNumber=%1").arg(field),
            QStringLiteral("ValueOfFieldInteger=%1").arg(value),
            "GetFieldStruct()",
            "Password=111111",
            "WriteTable()",
            "Password=30"};
  }

  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  ErrorCapture errors;
  QStringList questions;
  bool answerYes = true;
  RegisteredPage<TfmExtendedService> page;

 private:
  MessageBoxes::QuestionHook previousQuestion_;
};

TEST_F(ExtendedServicePage, ServiceSettingsAreWrittenWithTheServicePassword) {
  const std::tuple<const char*, int, int> cases[] = {
      {"btnNarrowTape", 7, 1},    {"btnWideTape", 7, 0},      {"btnFNTimeout2", 10, 2},
      {"btnFNTimeout30", 10, 30}, {"btnLowerSensor", 11, 50}, {"btnRestoreSensor", 11, 130},
      {"btnFNBugOn", 14, 1},      {"btnFNBugOff", 14, 0},
  };
  for (const auto& [button, field, value] : cases) {
    SCOPED_TRACE(button);
    recorder.clearJournal();
    click(button);
    // Each button writes one fixed value to table 10, row 1, in its own field.
    EXPECT_EQ(recorder.writesAndCalls(), serviceWrite(field, value));
  }
  recorder.clearJournal();
  // The combo box's index is written as the value of field 15.
  page.findChild<QComboBox*>("cbLogSettings")->setCurrentIndex(3);
  click("btnLogSettings");
  EXPECT_EQ(recorder.writesAndCalls(), serviceWrite(15, 3));
}

TEST_F(ExtendedServicePage, TheUsersPasswordComesBackWhenTheWriteFails) {
  // A failing WriteTable still puts the user's password back, both in the journal and in the
  // driver's value.
  recorder.on("WriteTable").returns({94});
  click("btnFNTimeout2");
  EXPECT_EQ(recorder.writesAndCalls().mid(4),
            (QStringList{"GetFieldStruct()", "Password=111111", "WriteTable()", "Password=30"}));
  EXPECT_EQ(std::get<std::int32_t>(recorder.value("Password")), 30);

  recorder.clearJournal();
  // When the structure read fails, nothing more is called and no password is written.
  recorder.on("GetFieldStruct").returns({93});
  click("btnFNTimeout30");
  EXPECT_EQ(recorder.calls(), QStringList{"GetFieldStruct()"});
  EXPECT_TRUE(recorder.writes().filter("Password").isEmpty()) << "the password never changed";
}

TEST_F(ExtendedServicePage, PrintFormsAreWrittenWithTheUsersPasswordAndStopAtAFailure) {
  // Print forms keep the current password and never switch to the service one. Each of the 28
  // writes sets table, row, field and value, reads the structure, then writes.
  click("btnCompactForm");
  EXPECT_EQ(recorder.callCount("WriteTable"), 28);
  EXPECT_TRUE(recorder.writes().filter("Password").isEmpty());
  EXPECT_EQ(
      recorder.writesAndCalls().mid(0, 12),
      (QStringList{"TableNumber=1", "RowNumber=1", "FieldNumber=16", "ValueOfFieldInteger=3",
                   "GetFieldStruct()", "WriteTable()", "TableNumber=1", "RowNumber=1",
                   "FieldNumber=29", "ValueOfFieldInteger=2", "GetFieldStruct()", "WriteTable()"}));

  recorder.clearJournal();
  // The third write fails, so the writes stop there after three WriteTable calls.
  recorder.on("WriteTable").returns({0, 0, 94});
  click("btnClassicForm");
  EXPECT_EQ(recorder.callCount("WriteTable"), 3);
}

TEST_F(ExtendedServicePage, RawCommandsSendTheirBytes) {
  const std::pair<const char*, const char*> cases[] = {
      {"btnLastDocumentDate", "FE E2 1E 00 00 00"}, {"btn100MbitOn", "FE 0E 01 01 00 00"},
      {"btn100MbitOff", "FE 0E 01 00 00 00"},       {"btnFormatSD", "FE 04 00 00 00 00"},
      {"btnBootLoader", "FE ED 00 00 00 00"},
  };
  for (const auto& [button, bytes] : cases) {
    SCOPED_TRACE(button);
    recorder.clearJournal();
    click(button);
    // Each command turns on binary conversion, then sends its six bytes with one exchange.
    EXPECT_EQ(recorder.writesAndCalls(),
              (QStringList{"BinaryConversion=1", QStringLiteral("TransferBytes=") + bytes,
                           "ExchangeBytes()"}));
  }
  EXPECT_EQ(questions,
            QStringList{"Все файлы на SD-карте будут удалены. Отформатировать SD-карту?"})
      << "only the card's format asks first";
}

// The boot loader gives the firmware back at the next restart: it goes without a question.
// The card's format cannot be taken back: without a yes nothing is sent.
TEST_F(ExtendedServicePage, OnlyTheFormatWaitsForAYes) {
  // With the hook answering no, the boot loader still sends its bytes, while the format asks first
  // and sends nothing.
  answerYes = false;
  click("btnBootLoader");
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(recorder.callCount("ExchangeBytes"), 1);
  recorder.clearJournal();
  click("btnFormatSD");
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(recorder.callCount("ExchangeBytes"), 0);
}

TEST_F(ExtendedServicePage, TheBoardVersionIsTheAnswersText) {
  // The first exchange answers with text after the three-byte header, and the second with the
  // header alone. The field shows "2.4", then nothing, and the request is the same six bytes each
  // time.
  recorder.on("ExchangeBytes")
      .setsInTurn("TransferBytes",
                  {QStringLiteral("FE EB 00 20 32 2E 34 20"), QStringLiteral("FE EB 00")});
  click("btnBoardVersion");
  EXPECT_EQ(edit("edtFwVersion").text(), "2.4");
  EXPECT_EQ(recorder.writes().filter("TransferBytes="),
            QStringList{"TransferBytes=FE EB 00 00 00 00"});
  click("btnBoardVersion");
  EXPECT_EQ(edit("edtFwVersion").text(), "");

  // An error code leaves the field empty, because the field is cleared before the exchange.
  recorder.on("ExchangeBytes").returns({55});
  edit("edtFwVersion").setText("old");
  click("btnBoardVersion");
  EXPECT_EQ(edit("edtFwVersion").text(), "") << "cleared before the command";
}

TEST_F(ExtendedServicePage, TheOsuStatusIsShownOnlyWhenTheStorageAnswers) {
  // A successful read shows the value with the same text OsuSupportValueToString gives. A failing
  // read clears the field and adds no error message.
  recorder.on("FNGetOSUSupportStatus").sets("FNOSUSupportStatus", std::int32_t(2));
  click("btnOSUSupport");
  EXPECT_EQ(edit("edtOSUSupport").text(), "2, Неизвестное значение");

  recorder.on("FNGetOSUSupportStatus").returns({1});
  click("btnOSUSupport");
  EXPECT_EQ(edit("edtOSUSupport").text(), "");
  EXPECT_TRUE(errors.messages.isEmpty());
}

}  // namespace
