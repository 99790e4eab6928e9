/*
 * Runs runMultiReceiptTest directly, without a page, over a RecordingDriverScope that the fixture
 * rebuilds between runs. The fixture makes busy waits instant and scripts each receipt's subtotal
 * as 100. The run gets three hooks: a stop check and a window-close check, both decided from the
 * driver's journal at the moment they are asked, and a progress callback whose reports are
 * collected. Tests compare the ordered calls and writes with the expected protocol and check how
 * each run ends. A completed run returns true, a stopped or closed one returns false, and busy
 * timeouts and refusals throw SilentAbort.
 */
#include "BusyRetry.h"
#include "DriverErrors.h"
#include "MultiReceiptRun.h"
#include "QtPrinters.h"
#include "RecordingDriverScope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace {

// The multi-receipt run over the recording driver, without a window: busy waits take no
// time, and the run's stops and progress are the test's.
class MultiReceiptRunTest : public ::testing::Test {
 protected:
  MultiReceiptRunTest() {
    previousWait = setBusyWait([](std::chrono::milliseconds) {});
    freshRegister();
  }
  ~MultiReceiptRunTest() override { setBusyWait(std::move(previousWait)); }

  // A driver whose scripts start anew, each receipt totalling 100.
  void freshRegister() {
    // The old scope is destroyed before the new one is built, so the two never coexist, and
    // scripts, journal and counts all start empty.
    scope.reset();
    scope.emplace();
    driver().on("CheckSubTotal").sets("Summ1", Currency::fromUnits(100));
  }
  RecordingDriver& driver() { return scope->recorder(); }

  bool run() {
    // processEvents returning false is how a closed window is reported, hence the negation of
    // windowClosesWhen.
    return runMultiReceiptTest(
        Driver(), settings,
        {.stopRequested = [this] { return stopWhen(driver()); },
         .processEvents = [this] { return !windowClosesWhen(driver()); },
         .progress = [this](const MultiReceiptProgress& done) { progress.push_back(done); }});
  }

  // Two shifts of two receipts of one item, each shift closed.
  void twoShiftsOfTwoReceipts() {
    settings.receipts.CloseDay = true;
    settings.receipts.DayCount = 2;
    settings.receipts.ReceiptCount = 2;
  }

  BusyWait previousWait;
  std::optional<RecordingDriverScope> scope;
  // A fixed seed makes the random draws repeatable from run to run.
  MultiReceiptSettings settings{.receipts = {}, .requestDocument = false, .seed = 7};
  std::function<bool(RecordingDriver&)> stopWhen = [](RecordingDriver&) { return false; };
  std::function<bool(RecordingDriver&)> windowClosesWhen = [](RecordingDriver&) { return false; };
  std::vector<MultiReceiptProgress> progress;
};

// Calls for one receipt of one item. With a document request, the find and the exchange status
// come between closing the receipt and waiting for printing.
QStringList receiptCalls(bool withDocument) {
  QStringList calls = {"OpenCheck()", "FNOperation()", "CheckSubTotal()", "FNCloseCheckEx()"};
  if (withDocument)
    calls << "FNFindDocument()"
          << "FNGetInfoExchangeStatus()";
  return calls << "WaitForPrinting()";
}

TEST_F(MultiReceiptRunTest, ShiftsOfReceiptsRunUnderTheLockAndCloseEachShift) {
  twoShiftsOfTwoReceipts();
  settings.requestDocument = true;
  driver().on("GetECRStatus").sets("ECRMode", 8);
  // The numbers skip 23, so the finds must use the returned numbers rather than counting on.
  driver().on("FNCloseCheckEx").setsInTurn("DocumentNumber", {21, 22, 24, 25});
  EXPECT_TRUE(run());

  // The run begins with the lock, the status, the cancel (ECRMode 8 is scripted), a wait for
  // printing and FNGetStatus. Each shift then has two receipts and a closing report, and the
  // unlock comes last.
  QStringList expected = {"LockPort()", "GetECRStatus()", "SysAdminCancelCheck()",
                          "WaitForPrinting()", "FNGetStatus()"};
  for (int shift = 0; shift < 2; ++shift)
    expected << receiptCalls(true) << receiptCalls(true) << "PrintReportWithCleaning()"
             << "WaitForPrinting()";
  expected << "UnlockPort()";
  EXPECT_EQ(driver().calls(), expected);

  const QStringList texts = driver().writes().filter(QStringLiteral("StringForPrinting="));
  EXPECT_EQ(texts, (QStringList{"StringForPrinting=1 Товар", "StringForPrinting=Чек #1 ",
                                "StringForPrinting=1 Товар", "StringForPrinting=Чек #2 ",
                                "StringForPrinting=1 Товар", "StringForPrinting=Чек #1 ",
                                "StringForPrinting=1 Товар", "StringForPrinting=Чек #2 "}))
      << "receipts are numbered within their shift";
  EXPECT_EQ(driver().writes().filter(QStringLiteral("DocumentNumber=")),
            (QStringList{"DocumentNumber=21", "DocumentNumber=22", "DocumentNumber=24",
                         "DocumentNumber=25"}))
      << "each document is found by the number the register gave it";
  EXPECT_EQ(driver().writes().filter(QStringLiteral("Summ1=100")),
            QStringList(4, QStringLiteral("Summ1=100.0000")))
      << "each receipt is paid its subtotal";

  std::vector<std::pair<int, int>> shown;
  for (const MultiReceiptProgress& done : progress) shown.emplace_back(done.shifts, done.receipts);
  // Receipts count across shifts while shifts rise after each report, so the reports run {0,1},
  // {0,2}, {1,2}, {1,3}, {1,4}, {2,4}.
  EXPECT_EQ(shown,
            (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}, {1, 3}, {1, 4}, {2, 4}}));
}

TEST_F(MultiReceiptRunTest, OneSeedAlwaysDrawsTheSameReceipts) {
  TTestReceiptParams& receipts = settings.receipts;
  receipts.RandomPrice = receipts.RandomQuantity = true;
  receipts.RandomOperationCount = receipts.RandomReceiptCount = true;
  for (ApplyType* type :
       {&receipts.ReceiptTypeApplyType, &receipts.DepartmentApplyType, &receipts.TaxApplyType,
        &receipts.ItemTypeApplyType, &receipts.ItemSignApplyType, &receipts.PaymentApplyType,
        &receipts.SNOApplyType})
    *type = ApplyType::Random;
  // Each run starts from a cleared journal, so equal journals mean the same seed drew the same
  // receipts, and seed 8 must draw different ones.
  const auto journalOf = [this](std::uint32_t seed) {
    settings.seed = seed;
    driver().clearJournal();
    EXPECT_TRUE(run());
    return driver().writesAndCalls();
  };
  const QStringList first = journalOf(7);
  EXPECT_EQ(journalOf(7), first);
  EXPECT_NE(journalOf(8), first);
}

// A register busy with the previous command (80, 75) is asked again; one that stays busy
// ends the run in its busy error, with the port unlocked.
TEST_F(MultiReceiptRunTest, ABusyRegisterIsAskedAgainForAWhile) {
  settings.receipts.CloseDay = true;
  // Each listed step must survive two busy replies. When it stays busy, the run throws SilentAbort
  // after BusyAttempts calls and leaves the port unlocked.
  for (const char* method :
       {"FNOperation", "CheckSubTotal", "FNCloseCheckEx", "PrintReportWithCleaning"}) {
    SCOPED_TRACE(method);
    freshRegister();
    driver().on(method).returns({80, 75, 0});
    EXPECT_TRUE(run());
    EXPECT_EQ(driver().callCount(method), 3);
    EXPECT_EQ(driver().callCount("WaitForPrinting"), 3) << "the run went on to its end";

    freshRegister();
    driver().on(method).returns({80});
    EXPECT_THROW(run(), SilentAbort);
    EXPECT_EQ(driver().callCount(method), BusyAttempts);
    EXPECT_EQ(driver().calls().last(), QStringLiteral("UnlockPort()"));
  }
}

// How far a run got.
struct RunCounts {
  int opened, items, closed, shiftsClosed;
  bool operator==(const RunCounts&) const = default;
  friend void PrintTo(const RunCounts& c, std::ostream* os) {
    *os << "opened " << c.opened << ", items " << c.items << ", closed " << c.closed
        << ", shifts closed " << c.shiftsClosed;
  }
};

// Counts opened receipts, items, closed receipts and shift reports from the journal.
RunCounts countsOf(RecordingDriver& d) {
  return {d.callCount("OpenCheck"), d.callCount("FNOperation"), d.callCount("FNCloseCheckEx"),
          d.callCount("PrintReportWithCleaning")};
}

// True once the method has been called that many times.
std::function<bool(RecordingDriver&)> calledTimes(const char* method, int times) {
  // Compares with ==, so the hook is true only while the count equals times.
  return [method, times](RecordingDriver& d) { return d.callCount(method) == times; };
}

// A stop is taken before the next item or shift, closing the window after the events of an
// item or a receipt; either leaves the receipt being filled open and unlocks the port.
TEST_F(MultiReceiptRunTest, AStopEndsTheRunWhereItIsAsked) {
  // Shifts hold two receipts of two items. In the first case the stop before the third
  // FNOperation's successor leaves 2 opened, 3 items and 1 closed. Closing the window after the
  // first close leaves 1, 2, 1. An endless run stopped after two reports shows 4 receipts, 8
  // items, 4 closed and 2 shifts.
  const struct {
    const char* name;
    bool endless;
    std::function<bool(RecordingDriver&)> stopWhen;
    std::function<bool(RecordingDriver&)> windowClosesWhen;
    RunCounts counts;
    MultiReceiptProgress done;
  } cases[] = {
      {"stop before the second receipt's second item",
       false,
       calledTimes("FNOperation", 3),
       nullptr,
       {2, 3, 1, 0},
       {0, 1}},
      {"window closed after the first receipt",
       false,
       nullptr,
       calledTimes("FNCloseCheckEx", 1),
       {1, 2, 1, 0},
       {0, 1}},
      {"endless shifts stopped after the second",
       true,
       calledTimes("PrintReportWithCleaning", 2),
       nullptr,
       {4, 8, 4, 2},
       {2, 4}},
  };
  const auto never = [](RecordingDriver&) { return false; };
  twoShiftsOfTwoReceipts();
  settings.receipts.OperationCount = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshRegister();
    progress.clear();
    settings.receipts.UnlimitedDayCount = c.endless;
    // Null entries fall back to never, since calling an empty std::function throws
    // bad_function_call.
    stopWhen = c.stopWhen ? c.stopWhen : never;
    windowClosesWhen = c.windowClosesWhen ? c.windowClosesWhen : never;
    EXPECT_FALSE(run());
    EXPECT_EQ(countsOf(driver()), c.counts);
    EXPECT_EQ(driver().calls().last(), QStringLiteral("UnlockPort()"));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().shifts, c.done.shifts);
    EXPECT_EQ(progress.back().receipts, c.done.receipts);
  }
}

// A refusal ends the run at once with the register's code left to show; the port is
// unlocked unless the lock itself was refused.
TEST_F(MultiReceiptRunTest, ARefusalPartWayEndsTheRun) {
  // Each code list is answered on successive calls of its method, so the refusal 55 arrives on the
  // last listed call.
  const struct {
    const char* method;
    std::vector<std::int32_t> codes;
    int calls;  // of the refused method, the refusal included
  } cases[] = {
      {"LockPort", {55}, 1},
      {"SysAdminCancelCheck", {55}, 1},
      {"OpenCheck", {0, 55}, 2},
      {"FNFindDocument", {0, 0, 55}, 3},
      {"FNGetInfoExchangeStatus", {0, 55}, 2},
      {"WaitForPrinting", {0, 0, 0, 55}, 4},
  };
  twoShiftsOfTwoReceipts();
  settings.requestDocument = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    freshRegister();
    driver().on("GetECRStatus").sets("ECRMode", 8);
    driver().on(c.method).returns(c.codes);
    EXPECT_THROW(run(), SilentAbort);
    EXPECT_EQ(driver().callCount(c.method), c.calls);
    QStringList calls = driver().calls();
    // A refused LockPort is the last call, with nothing to unlock; otherwise UnlockPort directly
    // follows the refused method.
    if (std::string_view(c.method) != "LockPort") {
      EXPECT_EQ(calls.takeLast(), QStringLiteral("UnlockPort()"));
    }
    EXPECT_EQ(calls.last(), QString::fromLatin1(c.method) + QStringLiteral("()"))
        << "nothing is sent after the refusal";
  }
}

}  // namespace
