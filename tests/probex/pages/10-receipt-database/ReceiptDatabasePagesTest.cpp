#include "FnPageFixture.h"
#include "MessageBoxes.h"
#include "ReceiptDatabaseWalks.h"
#include "ReportMemo.h"
#include "TfmDB.h"
#include "TfmDBSession.h"

#include <QLineEdit>

namespace {

TEST(ReceiptDatabaseTexts, DocumentTypesInThePagesNumbering) {
  const std::pair<int, const char*> cases[] = {
      {1, "ПРИХОД"}, {2, "РАСХОД"}, {3, "ВОЗВРАТ ПРИХОДА"}, {4, "ВОЗВРАТ РАСХОДА"}};
  for (const auto& [type, text] : cases) EXPECT_EQ(DBDocTypeToStr(type), QString(text)) << type;
  for (const int other : {0, 5, -1}) EXPECT_FALSE(DBDocTypeToStr(other).has_value()) << other;
}

// Messages of the walks, collected instead of shown.
class Informations {
 public:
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
  EXPECT_EQ(driver().writesAndCalls(), (QStringList{"DocumentNumber=12", "DBFilePath=/data/db",
                                                    "SerialNumber=", "DBFindDocument()"}));
  EXPECT_EQ(field<QLineEdit>("edtFiscalSign").text(), "3522062156");
  EXPECT_EQ(field<QLineEdit>("edtSessionNumber").text(), "4");
  EXPECT_EQ(field<ReportMemo>("Memo").lines(), (QStringList{"КАССОВЫЙ ЧЕК", "ИТОГ =146.90"}));

  driver().on("DBFindDocument").returns({8});
  click("btnFindDocument");
  EXPECT_TRUE(field<QLineEdit>("edtFiscalSign").text().isEmpty()) << "outputs cleared first";

  field<QLineEdit>("edtDocumentNumber").setText("1x");
  click("btnFindDocument");
  EXPECT_TRUE(driver().calls().isEmpty());
  EXPECT_EQ(errors.messages.size(), 1);
}

class TfmDBSessionTest : public FnPageTest<TfmDBSession> {
 protected:
  // The control-tape print with DBPrintNextDocument answering the results in turn.
  void printTape(std::vector<std::int32_t> results, const QStringList& calls,
                 const QStringList& messages) {
    Informations informations;
    driver().on("DBPrintNextDocument").returns(std::move(results));
    click("btnPrintKL");
    EXPECT_EQ(driver().calls(), calls);
    EXPECT_EQ(informations.texts, messages);
  }
};

TEST_F(TfmDBSessionTest, ListsTheReceiptsOfTheShiftAndClearsTheEndOfData) {
  Informations informations;
  field<QLineEdit>("edtSessionNumber").setText("3");
  driver()
      .on("DBGetNextDocument")
      .returns({0, 0, 0, -41})
      .setsInTurn("DBDocType", {2, 5, 1})
      .setsInTurn("DocumentNumber", {7, 8, 9})
      .sets("SessionNumber", 3)
      .setsInTurn("Summ1", {Currency::fromString(u"5"), Currency(), Currency::fromString(u"146.9")});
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
  printTape({0, 0, -41},
            {"DBQueryDocumentsInSession()", "DBPrintNextDocument()", "FeedDocument()",
             "DBPrintNextDocument()", "FeedDocument()", "DBPrintNextDocument()", "ClearResult()",
             "FinishDocument()"},
            {});
  EXPECT_TRUE(driver().writes().contains("StringQuantity=2"));
}

// Finishing the tape after a failure would replace the failure with FinishDocument's
// success: the failure stays the result shown.
TEST_F(TfmDBSessionTest, AFailureInTheMiddleIsNotHiddenByFinishing) {
  printTape({0, 107},
            {"DBQueryDocumentsInSession()", "DBPrintNextDocument()", "FeedDocument()",
             "DBPrintNextDocument()"},
            {});
  EXPECT_EQ(valueToInt(driver().value("ResultCode")), 107);
}

TEST_F(TfmDBSessionTest, AnEmptyShiftSaysSoAndAFailedQueryEndsAtOnce) {
  printTape({-41}, {"DBQueryDocumentsInSession()", "DBPrintNextDocument()", "ClearResult()"},
            {"Нет найденных документов"});
  driver().on("DBQueryDocumentsInSession").returns({-40});
  printTape({0}, {"DBQueryDocumentsInSession()"}, {});
}

}  // namespace
