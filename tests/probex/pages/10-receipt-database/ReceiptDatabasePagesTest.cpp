/*
 * Tests the receipt database pages against a recording driver. They cover document-type texts,
 * finding a document with its number checks, and listing a shift's receipts. They also cover the
 * control-tape print, including how end of data, failures and a stop are closed off.
 * DBGetNextDocument and DBPrintNextDocument answer from scripted result lists, where -41 ends the
 * shift's documents and is cleared with ClearResult. Information boxes and errors are collected,
 * not shown.
 */
#include "FnPageFixture.h"
#include "MessageBoxes.h"
#include "ReceiptDatabaseWalks.h"
#include "ReportMemo.h"
#include "TfmDB.h"
#include "TfmDBSession.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

TEST(ReceiptDatabaseTexts, DocumentTypesInThePagesNumbering) {
  const std::pair<int, const char*> cases[] = {
      {1, "ПРИХОД"}, {2, "РАСХОД"}, {3, "ВОЗВРАТ ПРИХОДА"}, {4, "ВОЗВРАТ РАСХОДА"}};
  for (const auto& [type, text] : cases) EXPECT_EQ(DBDocTypeToStr(type), QString(text)) << type;
  // Types outside 1 to 4 have no text, so callers can skip such documents.
  for (const int other : {0, 5, -1}) EXPECT_FALSE(DBDocTypeToStr(other).has_value()) << other;
}

// Messages of the walks, collected instead of shown.
class Informations {
 public:
  // The hook is swapped in at construction and the previous one restored at destruction, so nested
  // collectors stack.
  Informations()
      : previous_(MessageBoxes::setInformationHook(
            [this](QWidget*, const QString&, const QString& text) { texts << text; })) {}
  ~Informations() { MessageBoxes::setInformationHook(std::move(previous_)); }
  QStringList texts;

 private:
  MessageBoxes::InformationHook previous_;
};

using TfmDBTest = FnPageTest<TfmDB>;

TEST_F(TfmDBTest, FindsADocumentAndShowsWhatTheDriverGives) {
  field<QLineEdit>("edtDocumentNumber").setText("12");
  field<QLineEdit>("edtDBFilePath").setText("/data/db");
  driver()
      .on("DBFindDocument")
      .sets("FiscalSignAsString", QString("3522062156"))
      .sets("SessionNumber", 4)
      .sets("Summ1", Currency::fromString(u"146.9"))
      .sets("StringForPrinting", QString("КАССОВЫЙ ЧЕК\nИТОГ =146.90"));
  click("btnFindDocument");
  // An empty SerialNumber is still written before the find.
  EXPECT_EQ(driver().writesAndCalls(), (QStringList{"DocumentNumber=12", "DBFilePath=/data/db",
                                                    "SerialNumber=", "DBFindDocument()"}));
  EXPECT_EQ(field<QLineEdit>("edtFiscalSign").text(), "3522062156");
  EXPECT_EQ(field<QLineEdit>("edtSessionNumber").text(), "4");
  EXPECT_EQ(field<ReportMemo>("Memo").lines(), (QStringList{"КАССОВЫЙ ЧЕК", "ИТОГ =146.90"}));

  // The failing find (result 8) must leave the fiscal sign field empty, which shows the outputs
  // are cleared before the call.
  driver().on("DBFindDocument").returns({8});
  click("btnFindDocument");
  EXPECT_TRUE(field<QLineEdit>("edtFiscalSign").text().isEmpty()) << "outputs cleared first";

  // A number a document cannot have is refused before the driver hears of it, not wrapped
  // round to 4294967295.
  for (const char* wrong : {"1x", "-1", "4294967296"}) {
    errors.messages.clear();
    driver().clearJournal();
    field<QLineEdit>("edtDocumentNumber").setText(wrong);
    click("btnFindDocument");
    EXPECT_TRUE(driver().calls().isEmpty()) << wrong;
    ASSERT_EQ(errors.messages.size(), 1) << wrong;
    EXPECT_TRUE(errors.messages.first().contains(QStringLiteral("от 0 до 4294967295"))) << wrong;
  }
  field<QLineEdit>("edtDocumentNumber").setText("4294967295");
  click("btnFindDocument");
  // The top value is accepted and, written as a signed 32-bit number, goes out as -1.
  EXPECT_TRUE(driver().writesAndCalls().contains("DocumentNumber=-1"));
}

class TfmDBSessionTest : public FnPageTest<TfmDBSession> {
 protected:
  // The control-tape print with DBPrintNextDocument answering the results in turn.
  void printTape(std::vector<std::int32_t> results, const QStringList& calls,
                 const QStringList& messages) {
    Informations informations;
    // Each call takes the next result from the list.
    driver().on("DBPrintNextDocument").returns(std::move(results));
    click("btnPrintKL");
    EXPECT_EQ(driver().calls(), calls);
    EXPECT_EQ(informations.texts, messages);
  }
};

// Three documents come back, then -41. The type-5 document (number 8) has no text and is left out,
// so two documents of four lines remain. The end code is cleared afterwards.
TEST_F(TfmDBSessionTest, ListsTheReceiptsOfTheShiftAndClearsTheEndOfData) {
  Informations informations;
  field<QLineEdit>("edtSessionNumber").setText("3");
  driver()
      .on("DBGetNextDocument")
      .returns({0, 0, 0, -41})
      .setsInTurn("DBDocType", {2, 5, 1})
      .setsInTurn("DocumentNumber", {7, 8, 9})
      .sets("SessionNumber", 3)
      .setsInTurn("Summ1",
                  {Currency::fromString(u"5"), Currency(), Currency::fromString(u"146.9")});
  click("btnSessionSumms");
  const QStringList lines = field<ReportMemo>("Memo").lines();
  ASSERT_EQ(lines.size(), 8) << lines.join('\n').toStdString();
  EXPECT_EQ(lines[0], "СМЕНА 3/ФД 7");
  EXPECT_TRUE(lines[1].endsWith("  КАССОВЫЙ ЧЕК/РАСХОД"));
  EXPECT_EQ(lines[2], "ИТОГ =5.00");
  EXPECT_EQ(lines[4], "СМЕНА 3/ФД 9");
  EXPECT_EQ(lines[6], "ИТОГ =146.90");
  EXPECT_EQ(driver().calls(), (QStringList{"DBQueryDocumentsInSession()", "DBGetNextDocument()",
                                           "DBGetNextDocument()", "DBGetNextDocument()",
                                           "DBGetNextDocument()", "ClearResult()"}));
  EXPECT_TRUE(informations.texts.isEmpty()) << "documents were found";
}

TEST_F(TfmDBSessionTest, APrintedShiftIsFinishedOnceItsEndIsCleared) {
  // Each printed document is followed by a two-line feed. The -41 is cleared, then the tape is
  // finished.
  printTape({0, 0, -41},
            {"DBQueryDocumentsInSession()", "DBPrintNextDocument()", "FeedDocument()",
             "DBPrintNextDocument()", "FeedDocument()", "DBPrintNextDocument()", "ClearResult()",
             "FinishDocument()"},
            {});
  EXPECT_TRUE(driver().writes().contains("StringQuantity=2"));
}

// A tape cut short by a failure is finished all the same; since FinishDocument's result
// replaces the failure's, the failure is told as the action's own message.
TEST_F(TfmDBSessionTest, AFailureInTheMiddleIsFinishedAndStillReported) {
  driver().describe(107, QStringLiteral("Документ не найден"));
  // After 107 there is no feed and no ClearResult; FinishDocument still closes the tape.
  printTape({0, 107},
            {"DBQueryDocumentsInSession()", "DBPrintNextDocument()", "FeedDocument()",
             "DBPrintNextDocument()", "FinishDocument()"},
            {});
  EXPECT_EQ(errors.messages, QStringList{"Ошибка 107: Документ не найден"});
}

// "Прервать" takes effect after the document in progress; what was printed is finished.
TEST_F(TfmDBSessionTest, AStoppedTapeIsFinished) {
  int printed = 0;
  // The stop is pressed during the second print, so that document is fed and the walk then ends
  // with FinishDocument.
  driver().on("DBPrintNextDocument").does([&](RecordingDriver&) {
    if (++printed == 2) field<QPushButton>("btnStopPrintKL").click();
  });
  printTape({0},
            {"DBQueryDocumentsInSession()", "DBPrintNextDocument()", "FeedDocument()",
             "DBPrintNextDocument()", "FeedDocument()", "FinishDocument()"},
            {});
  EXPECT_TRUE(errors.messages.isEmpty());
  EXPECT_FALSE(field<QPushButton>("btnStopPrintKL").isEnabled());
  EXPECT_TRUE(field<QPushButton>("btnPrintKL").isEnabled());
}

// No document found is said whatever ended the walk: the end of the shift or a failure,
// whose code the result display shows.
TEST_F(TfmDBSessionTest, AShiftWithoutADocumentFoundSaysSoAndAFailedQueryEndsAtOnce) {
  // -41 on the first print is cleared, and 107 is not, so ResultCode still holds 107 afterwards;
  // both say no document was found and neither finishes a tape.
  printTape({-41}, {"DBQueryDocumentsInSession()", "DBPrintNextDocument()", "ClearResult()"},
            {"Нет найденных документов"});
  printTape({107}, {"DBQueryDocumentsInSession()", "DBPrintNextDocument()"},
            {"Нет найденных документов"});
  EXPECT_EQ(valueToInt(driver().value("ResultCode")), 107);

  Informations informations;
  driver().on("DBGetNextDocument").returns({107});
  click("btnSessionSumms");
  EXPECT_EQ(informations.texts, QStringList{"Нет найденных документов"});
  EXPECT_TRUE(errors.messages.isEmpty());

  // A failed query ends the action before any print, with no message and no finish.
  driver().on("DBQueryDocumentsInSession").returns({-40});
  printTape({0}, {"DBQueryDocumentsInSession()"}, {});
}

}  // namespace
