/*
 * Follows the shift through its modes: opening, X and Z reports, the 24-hour limit, buffered Z
 * reports, reports during a shift, and missing paper. After each step the tests read the mode with
 * mode(): 4 is a closed shift, 2 an open one, 3 one past 24 hours, and 8 an open receipt. Refused
 * commands are checked to leave both the mode and the tape as they were.
 */
#include "SalesFixture.h"

#include "ResultCodes.h"

namespace {

using P = PropertyId;

TEST_F(SalesTest, AShiftOpensPrintsItsReportAndClosesWithTheNextNumber) {
  ASSERT_EQ(mode(), 4);
  ASSERT_EQ(run("GetECRStatus"), 0);
  // A fresh register has had no shift yet.
  EXPECT_EQ(caller.SessionNumber(), 0);
  ASSERT_EQ(run("FNBeginOpenSession"), 0);
  // call() keeps the whole answer, so the document and shift numbers can be read from it.
  const auto opened = call("OpenSession", asAdmin());
  ASSERT_EQ(opened.result, 0);
  EXPECT_GT(valueOf<std::int32_t>(opened, P::DocumentNumber), 0);
  EXPECT_EQ(valueOf<std::int32_t>(opened, P::SessionNumber), 1);
  EXPECT_TRUE(tape().contains(u"ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ"));
  ASSERT_EQ(run("GetECRStatus"), 0);
  EXPECT_EQ(caller.ECRMode(), 2);
  EXPECT_EQ(caller.ECRModeDescription(), u"Открытая смена, 24 часа не кончились");
  EXPECT_EQ(caller.SessionNumber(), 0) << "the last shift closed";
  // The fiscal storage already counts the new shift as number 1 and open.
  ASSERT_EQ(run("FNGetCurrentSessionParams"), 0);
  EXPECT_EQ(caller.FNSessionState(), 1);
  EXPECT_EQ(caller.SessionNumber(), 1);

  ASSERT_EQ(run("PrintReportWithoutCleaning"), 0);
  EXPECT_EQ(mode(), 2) << "the X report changes nothing";
  ASSERT_EQ(run("FNBeginCloseSession"), 0);
  const std::int32_t openingDocument = valueOf<std::int32_t>(opened, P::DocumentNumber);
  const auto closed = call("PrintReportWithCleaning", asAdmin());
  ASSERT_EQ(closed.result, 0);
  // The closing takes the next document number after the opening; the X report printed between
  // them takes none from this sequence.
  EXPECT_EQ(valueOf<std::int32_t>(closed, P::DocumentNumber), openingDocument + 1);
  EXPECT_TRUE(tape().contains(u"ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"));
  ASSERT_EQ(run("GetECRStatus"), 0);
  EXPECT_EQ(caller.ECRMode(), 4);
  EXPECT_EQ(caller.SessionNumber(), 1);
  ASSERT_EQ(run("FNGetCurrentSessionParams"), 0);
  EXPECT_EQ(caller.FNSessionState(), 0);

  // The next shift is numbered 2.
  openShift();
  ASSERT_EQ(run("FNGetCurrentSessionParams"), 0);
  EXPECT_EQ(caller.SessionNumber(), 2);
}

TEST_F(SalesTest, AShiftPastTwentyFourHoursTakesOnlyItsClosing) {
  openShift();
  // 24 hours and one minute, 86460 seconds, move the shift into mode 3.
  advanceClock(24 * 3600 + 60);
  EXPECT_EQ(mode(), 3);
  EXPECT_EQ(item("Sale", "10"), result::ShiftOver24Hours);
  EXPECT_EQ(run("OpenCheck", {{P::CheckType, std::int32_t(0)}}), result::ShiftOver24Hours);
  EXPECT_EQ(run("CashIncome", {{P::Summ1, money("10")}}), result::ShiftOver24Hours);
  // Only the closing report is accepted; a new shift cannot open over the expired one.
  EXPECT_EQ(run("OpenSession"), result::WrongMode);
  ASSERT_EQ(run("PrintReportWithCleaning"), 0);
  EXPECT_EQ(mode(), 4);
}

TEST_F(SalesTest, AReceiptOpenWhenTheShiftRunsOutCanOnlyBeCancelled) {
  openShift();
  ASSERT_EQ(item("Sale", "10"), 0);
  // After 25 hours the receipt is still open: it stays in mode 8 and cannot be closed.
  advanceClock(25 * 3600);
  EXPECT_EQ(mode(), 8);
  EXPECT_EQ(close("10"), result::ShiftOver24Hours);
  EXPECT_EQ(mode(), 8);
  ASSERT_EQ(run("CancelCheck"), 0);
  // Cancelling drops the register to mode 3, the expired shift, not to mode 2.
  EXPECT_EQ(mode(), 3);
}

struct WrongMode {
  const char* method;
  int modeBefore;  // 4 shift closed, 2 shift open, 8 receipt open
  std::int32_t code;
};

TEST_F(SalesTest, EveryOperationOutsideItsModeIsRefusedAndChangesNothing) {
  // A register that waits for OpenSession before its first receipt (table 1, field 25).
  ASSERT_EQ(run("WriteTable", {{P::TableNumber, std::int32_t(1)},
                               {P::RowNumber, std::int32_t(1)},
                               {P::FieldNumber, std::int32_t(25)},
                               {P::ValueOfFieldInteger, std::int32_t(0)}}),
            0);
  const WrongMode cases[] = {
      {"RepeatDocument", 4, result::NoDocumentToRepeat},
      {"OpenCheck", 4, result::WrongMode},
      {"Sale", 4, result::WrongMode},
      {"CashIncome", 4, result::WrongMode},
      {"PrintReportWithCleaning", 4, result::WrongMode},
      {"PrintReportWithoutCleaning", 4, result::WrongMode},
      {"FNBeginCloseSession", 4, result::WrongMode},
      {"CloseCheck", 2, result::WrongMode},
      {"CancelCheck", 2, result::WrongMode},
      {"Storno", 2, result::WrongMode},
      {"Discount", 2, result::WrongMode},
      {"CheckSubTotal", 2, result::WrongMode},
      {"OpenSession", 2, result::WrongMode},
      {"FNBeginOpenSession", 2, result::WrongMode},
      {"PrintReportWithCleaning", 8, result::WrongMode},
      {"OpenCheck", 8, result::WrongMode},
      {"CashOutcome", 8, result::WrongMode},
      {"PrintZReportFromBuffer", 8, result::WrongMode},
      {"PrintZReportFromBuffer", 2, result::ReportBufferEmpty},
  };
  for (const WrongMode& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " in mode " + std::to_string(c.modeBefore));
    // Every case starts closed, opens a shift for mode 2, and adds one item for mode 8.
    if (c.modeBefore != 4) openShift();
    if (c.modeBefore == 8) {
      ASSERT_EQ(item("Sale", "5"), 0);
    }
    ASSERT_EQ(mode(), c.modeBefore);
    const QString tapeBefore = tape();
    // Every method gets the same four inputs; its expected code must come while the mode and the
    // tape stay unchanged.
    EXPECT_EQ(run(c.method, {{P::Summ1, money("5")},
                             {P::Price, money("5")},
                             {P::Quantity, 1.0},
                             {P::CheckType, std::int32_t(0)}}),
              c.code);
    EXPECT_EQ(mode(), c.modeBefore);
    EXPECT_EQ(tape(), tapeBefore);
    // The setup is undone in reverse, so the next case again starts from a closed shift.
    if (c.modeBefore == 8) {
      ASSERT_EQ(run("CancelCheck"), 0);
    }
    if (c.modeBefore != 4) {
      ASSERT_EQ(run("PrintReportWithCleaning"), 0);
    }
  }
}

TEST_F(SalesTest, ZReportsWaitInTheBufferUntilPrinted) {
  openShift();
  // Buffering the Z report closes the shift without printing it.
  ASSERT_EQ(run("PrintZReportInBuffer"), 0);
  EXPECT_EQ(mode(), 4);
  EXPECT_FALSE(tape().contains(u"ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"));
  openShift();
  ASSERT_EQ(run("PrintZReportInBuffer"), 0);
  ASSERT_EQ(run("PrintZReportFromBuffer"), 0);
  // One PrintZReportFromBuffer prints both buffered reports.
  EXPECT_EQ(tape().count(u"ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"), 2);
  EXPECT_EQ(run("PrintZReportFromBuffer"), result::ReportBufferEmpty);
  ASSERT_EQ(run("GetECRStatus"), 0);
  EXPECT_EQ(caller.SessionNumber(), 2);

  // Eight buffered reports fill the buffer, and the ninth is refused.
  for (int kept = 0; kept < 8; ++kept) {
    openShift();
    ASSERT_EQ(run("PrintZReportInBuffer"), 0);
  }
  openShift();
  EXPECT_EQ(run("PrintZReportInBuffer"), result::ReportBufferFull);
  EXPECT_EQ(mode(), 2) << "a full buffer leaves the shift open";
  // Printing empties the buffer, so a report fits again.
  ASSERT_EQ(run("PrintZReportFromBuffer"), 0);
  ASSERT_EQ(run("PrintZReportInBuffer"), 0);
}

TEST_F(SalesTest, ReportsPrintWhatTheShiftHolds) {
  openShift();
  ASSERT_EQ(item("Sale", "100", 1, 3, 1), 0);
  ASSERT_EQ(close("100"), 0);
  const std::pair<const char*, const char*> reports[] = {
      {"PrintDepartmentReport", "ОТДЕЛ 3"},           {"PrintTaxReport", "НАЛОГОВАЯ ГРУППА 1"},
      {"PrintOperationReg", "ОПЕРАЦИОННЫЕ РЕГИСТРЫ"}, {"PrintCashierReport", "КАССИР 30"},
      {"PrintHourlyReport", "ПОЧАСОВОЙ ОТЧЕТ"},       {"PrintWareReport", "ОТЧЕТ ПО ТОВАРАМ"},
  };
  // Each report prints a heading tied to what the shift holds, such as department 3 and tax group
  // 1 from the sale.
  for (const auto& [method, text] : reports) {
    SCOPED_TRACE(method);
    ASSERT_EQ(run(method), 0);
    EXPECT_TRUE(tape().contains(QString::fromUtf8(text)));
  }
  // None of these reports closes the shift.
  EXPECT_EQ(mode(), 2);
}

TEST_F(SalesTest, ACommandThatFindsNoPaperPrintsNothingAndChangesNothing) {
  configure([](RegisterSettings& s) { s.printer.receiptPaper = false; });
  EXPECT_EQ(run("OpenSession"), result::NoReceiptPaper);
  EXPECT_EQ(mode(), 4);
  configure([](RegisterSettings& s) { s.printer.receiptPaper = true; });
  // Once paper is back, the first command asks for ContinuePrint before a shift can open.
  EXPECT_EQ(run("OpenSession"), result::ContinuePrintExpected);
  ASSERT_EQ(run("ContinuePrint"), 0);
  openShift();
  EXPECT_EQ(mode(), 2);
}

}  // namespace
