/*
 * Tests two pages that repeat driver calls on a worker: the status-polling loop of
 * TfmConnectionTest and the print, register-read and open-cancel receipt loop of TfmTest.
 * LoopPageTest adds helpers that read a label's text, tell from the Start and Stop buttons whether
 * the page is idle, and poll until the loop has ended or a call count is reached, each within
 * WorkerPatience. Each test scripts the recorder's results for a method, clicks Start, waits, then
 * compares the recorded writes and calls with the counters the page shows. The tests expect a loop
 * that finishes, fails with stop-on-error set, is stopped, or whose page is hidden to make
 * Disconnect its last call and to free DriverBusyGate.
 */
#include "ConnectionPageSupport.h"
#include "RegisteredPage.h"
#include "DriverBusyGate.h"
#include "TfmConnectionTest.h"
#include "TfmTest.h"

#include <QLabel>

#include <atomic>

namespace {

// Fixture shared by both loop pages; the `this->template` prefix is needed because field and
// recorder live in a base that depends on the template parameter.
template <class Page>
class LoopPageTest : public ConnectionPageTest<Page> {
 protected:
  QString shown(const char* label) { return this->template field<QLabel>(label)->text(); }
  // Idle means Start enabled and Stop disabled; a running loop shows the reverse, as the abort
  // test checks.
  bool idle() {
    return this->template field<QPushButton>("btnStart")->isEnabled() &&
           !this->template field<QPushButton>("btnStop")->isEnabled();
  }
  // The loop's end reaches the page through its event queue.
  bool waitUntilIdle() {
    // Both conditions are awaited, so a test does not go on while the worker still holds the
    // driver; qWaitFor keeps processing events meanwhile and returns false on timeout, which every
    // caller asserts.
    return QTest::qWaitFor([this] { return idle() && !DriverBusyGate::heldBy(); }, WorkerPatience);
  }
  // At least, not exactly, because the worker can make more calls between two checks of the
  // condition.
  bool waitForCalls(const char* method, int count) {
    return QTest::qWaitFor([&] { return this->recorder.callCount(method) >= count; },
                           WorkerPatience);
  }
};

using StatusLoop = LoopPageTest<TfmConnectionTest>;

// A fresh page is idle and shows "0" in all six counter labels.
TEST_F(StatusLoop, StartsIdleWithEveryCounterAtZero) {
  EXPECT_TRUE(idle());
  for (const char* label :
       {"lblRepCount", "lblErrCount", "lblSpeed", "lblErrPercent", "lblTestTime", "lblCommandTime"})
    EXPECT_EQ(shown(label), "0") << label;
}

// With stop-on-error, the results 0, 0, 5 make the third GetDeviceMetrics fail, so the loop ends
// after three calls with 3 repetitions, 1 error and 1 of 3 shown with two decimals as 33.33.
TEST_F(StatusLoop, StopOnErrorEndsAtTheFirstFailureEvenInsideTheFirstMillisecond) {
  check("chbStopOnError")->setChecked(true);
  recorder.on("GetDeviceMetrics").returns({0, 0, 5});
  click("btnStart");
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_EQ(recorder.callCount("GetDeviceMetrics"), 3);
  // CheckFMConnection and StatusCommand are written once before polling starts; StatusCommand=2
  // goes with GetDeviceMetrics when neither box is checked.
  EXPECT_EQ(recorder.writesAndCalls(),
            QStringList({"CheckFMConnection=false", "StatusCommand=2", "GetDeviceMetrics()",
                         "GetDeviceMetrics()", "GetDeviceMetrics()", "Disconnect()"}));
  EXPECT_EQ(shown("lblRepCount"), "3") << "shown once more when the loop ends";
  EXPECT_EQ(shown("lblErrCount"), "1");
  EXPECT_EQ(shown("lblErrPercent"), "33.33");
  // Both boxes are disabled while the loop runs, as the abort test shows, and must be enabled
  // again when it ends.
  EXPECT_TRUE(check("chbStopOnError")->isEnabled());
  EXPECT_TRUE(check("chbFNConnection")->isEnabled());
  // A failed call is counted on the page, not reported as an error message.
  EXPECT_TRUE(errors.messages.isEmpty());
}

// Each case sets the two boxes and checks the writes and the request polled: neither box gives
// StatusCommand=2 and GetDeviceMetrics, short alone gives StatusCommand=1 and GetShortECRStatus,
// both give CheckFMConnection=true and FNGetStatus.
TEST_F(StatusLoop, TheCheckBoxesChooseTheRequestAndItsProperties) {
  struct Case {
    const char* name;
    bool fn, shortRequest;
    QStringList writes;
    const char* request;
  };
  const Case cases[] = {
      {"device metrics",
       false,
       false,
       {"CheckFMConnection=false", "StatusCommand=2"},
       "GetDeviceMetrics"},
      {"short status",
       false,
       true,
       {"CheckFMConnection=false", "StatusCommand=1"},
       "GetShortECRStatus"},
      {"fiscal storage before the short request",
       true,
       true,
       {"CheckFMConnection=true", "StatusCommand=1"},
       "FNGetStatus"},
  };
  // Stop-on-error makes each case end by itself: four successes, then result 9, give exactly five
  // requests.
  check("chbStopOnError")->setChecked(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so each case compares only the journal of its own run.
    recorder.clearJournal();
    recorder.on(c.request).returns({0, 0, 0, 0, 9});
    check("chbFNConnection")->setChecked(c.fn);
    check("chbShortRequest")->setChecked(c.shortRequest);
    click("btnStart");
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(recorder.writes(), c.writes);
    QStringList calls;
    // The expected calls are the five requests followed by Disconnect.
    for (int i = 0; i < 5; ++i) calls << QString::fromLatin1(c.request) + "()";
    EXPECT_EQ(recorder.calls(), calls + QStringList({"Disconnect()"}));
  }
}

// After Stop, the repetition label must equal the number of calls recorded, so no call made is
// left uncounted.
TEST_F(StatusLoop, AbortingStopsTheLoopAndTheCountsMatchTheCallsMade) {
  click("btnStart");
  EXPECT_FALSE(field<QPushButton>("btnStart")->isEnabled());
  EXPECT_TRUE(field<QPushButton>("btnStop")->isEnabled());
  EXPECT_FALSE(check("chbStopOnError")->isEnabled());
  EXPECT_FALSE(check("chbFNConnection")->isEnabled());
  // While the loop runs, the gate is held under the page's caption.
  EXPECT_EQ(DriverBusyGate::heldBy(), QStringLiteral("Проверка связи"));
  // Fifty calls make sure the loop is well under way before Stop is clicked.
  ASSERT_TRUE(waitForCalls("GetDeviceMetrics", 50));

  click("btnStop");
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_EQ(shown("lblRepCount"), QString::number(recorder.callCount("GetDeviceMetrics")));
  EXPECT_EQ(shown("lblErrCount"), "0");
  EXPECT_EQ(recorder.calls().last(), "Disconnect()");
  // The result display shows the final Disconnect, not the last request.
  EXPECT_EQ(displayed.display.texts().result, "(0) Ошибок нет") << "the Disconnect is shown";
}

// Nobody watches a loop on a page that was left or whose window was closed.
TEST_F(StatusLoop, LeavingThePageStopsItsLoop) {
  // The page is shown first so that hiding it below is a real leaving of the page.
  page.show();
  click("btnStart");
  ASSERT_TRUE(waitForCalls("GetDeviceMetrics", 5));
  // Hiding, not the Stop button, ends the loop here.
  page.hide();
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_EQ(recorder.calls().last(), "Disconnect()");
  EXPECT_TRUE(field<QPushButton>("btnStart")->isEnabled());
}

// The print test runs in the click itself, so the journal is checked without waiting; results 0,
// 0, 7 stop printing at the third PrintString, and CutType and CutCheck still follow.
TEST_F(StatusLoop, ThePrintTimingTestStopsPrintingAtTheFirstFailureButStillCuts) {
  recorder.on("PrintString").returns({0, 0, 7});
  click("btnPrintTest");
  EXPECT_EQ(recorder.writesAndCalls(),
            QStringList({"StringForPrinting=Строка для печати", "PrintString()", "PrintString()",
                         "PrintString()", "CutType=true", "CutCheck()"}));
  bool isNumber = false;
  // The time shown must parse as an unsigned integer.
  edit("edtPrintTime")->text().toUInt(&isNumber);
  EXPECT_TRUE(isNumber) << edit("edtPrintTime")->text().toStdString();

  recorder.clearJournal();
  // With no failure the test prints all 100 lines and still cuts last.
  recorder.on("PrintString").returns({0});
  click("btnPrintTest");
  EXPECT_EQ(recorder.callCount("PrintString"), 100);
  EXPECT_EQ(recorder.calls().last(), "CutCheck()");
}

TEST_F(StatusLoop, DestroyingThePageStopsItsLoop) {
  // A page made apart from the fixture, so that resetting the pointer destroys it while its loop
  // is running.
  auto running = std::make_unique<RegisteredPage<TfmConnectionTest>>();
  QTest::mouseClick(running->findChild<QPushButton*>("btnStart"), Qt::LeftButton);
  ASSERT_TRUE(waitForCalls("GetDeviceMetrics", 5));
  running.reset();
  // Checked right after destruction, with no wait, so the destructor itself must end the loop and
  // free the gate.
  EXPECT_FALSE(DriverBusyGate::heldBy());
}

using OpenCancelLoop = LoopPageTest<TfmTest>;

// One repetition of the loop as the driver sees it, the printed texts left out.
QStringList oneRepetition() {
  // The ten printed lines each wait for printing, the cut is followed by one more wait, then come
  // the register reads, then a receipt is opened and cancelled.
  QStringList calls;
  for (int line = 0; line < 10; ++line)
    calls << "PrintString()"
          << "WaitForPrinting()";
  calls << "CutCheck()"
        << "WaitForPrinting()";
  // Numbers 193 to 208 inclusive give 16 reads, so two repetitions write 32 RegisterNumber values,
  // as the next test checks.
  for (int number = 193; number <= 208; ++number) calls << "GetCashReg()";
  calls << "OpenCheck()"
        << "CancelCheck()";
  return calls;
}

TEST_F(OpenCancelLoop, RunsTheGivenNumberOfRepetitionsAndDisconnects) {
  // The count field starts at 10; with 2 the journal must hold exactly two repetitions and then
  // Disconnect.
  EXPECT_EQ(edit("edtRepCount")->text(), "10");
  edit("edtRepCount")->setText("2");
  click("btnStart");
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_EQ(recorder.calls(), oneRepetition() + oneRepetition() + QStringList{"Disconnect()"});
  EXPECT_EQ(shown("lblDone"), "2");
  EXPECT_EQ(shown("lblErrors"), "0");
  EXPECT_EQ(shown("lblError"), "");

  QStringList registers;
  for (const QString& write : recorder.writes())
    if (write.startsWith("RegisterNumber=")) registers << write.mid(15);
  EXPECT_EQ(registers.first(), "193");
  EXPECT_EQ(registers.size(), 32);
  // One CheckType=0 write for each repetition.
  EXPECT_EQ(recorder.writes().filter("CheckType=0").size(), 2);
  for (const QString& write : recorder.writes().filter("StringForPrinting=")) {
    // mid(18) drops "StringForPrinting="; each printed text has at most 39 letters, each between А
    // and У.
    const QString text = write.mid(18);
    EXPECT_LE(text.size(), 39);
    for (const QChar letter : text) EXPECT_TRUE(letter >= u'А' && letter <= u'У');
  }
}

// GetCashReg results 0, 0, 55 make the third register read fail, so the loop stops before
// OpenCheck; that repetition counts as done and as one error, and the error line shows the code
// with the text given by describe.
TEST_F(OpenCancelLoop, StopOnErrorEndsTheLoopAtOnceAndShowsTheError) {
  check("chbStopOnError")->setChecked(true);
  recorder.on("GetCashReg").returns({0, 0, 55});
  recorder.describe(55, QStringLiteral("Команда не поддерживается"));
  edit("edtRepCount")->setText("5");
  click("btnStart");
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_EQ(recorder.callCount("GetCashReg"), 3);
  EXPECT_EQ(recorder.callCount("OpenCheck"), 0);
  EXPECT_EQ(recorder.calls().last(), "Disconnect()");
  EXPECT_EQ(shown("lblDone"), "1");
  EXPECT_EQ(shown("lblErrors"), "1");
  EXPECT_EQ(shown("lblError"), "Ошибка: 55, Команда не поддерживается");
}

// All three repetitions count a failure, so the single result 55 serves every OpenCheck, and
// CancelCheck still follows each one.
TEST_F(OpenCancelLoop, WithoutStopOnErrorFailuresAreCountedAndTheLoopGoesOn) {
  recorder.on("OpenCheck").returns({55});
  edit("edtRepCount")->setText("3");
  click("btnStart");
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_EQ(shown("lblDone"), "3");
  EXPECT_EQ(shown("lblErrors"), "3");
  EXPECT_EQ(shown("lblError"), "") << "the error line belongs to stop-on-error";
  EXPECT_EQ(recorder.callCount("CancelCheck"), 3);
}

// A count of 0 never ends by itself; OpenCheck's action blocks until the test has clicked Stop, so
// the stop arrives with a receipt open, which must still be cancelled before Disconnect and counts
// as one repetition done.
TEST_F(OpenCancelLoop, AbortingBetweenOpenAndCancelStillCancelsTheReceipt) {
  edit("edtRepCount")->setText("0");
  std::atomic<bool> inOpenCheck{false};
  std::atomic<bool> stopClicked{false};
  // The action runs on the worker thread, which is why the flags it shares with the test are
  // atomics.
  recorder.on("OpenCheck").does([&](RecordingDriver&) {
    inOpenCheck = true;
    while (!stopClicked) QThread::msleep(1);
  });
  click("btnStart");
  ASSERT_TRUE(QTest::qWaitFor([&] { return inOpenCheck.load(); }, WorkerPatience));
  click("btnStop");
  // Set only after the click, so Stop is already registered when OpenCheck returns.
  stopClicked = true;
  ASSERT_TRUE(waitUntilIdle());
  const QStringList calls = recorder.calls();
  EXPECT_EQ(calls.mid(calls.size() - 3),
            QStringList({"OpenCheck()", "CancelCheck()", "Disconnect()"}));
  EXPECT_EQ(shown("lblDone"), "1");
}

// Three CancelCheck calls mean at least three repetitions were done before Stop.
TEST_F(OpenCancelLoop, ZeroRepetitionsRunUntilAborted) {
  edit("edtRepCount")->setText("0");
  click("btnStart");
  ASSERT_TRUE(waitForCalls("CancelCheck", 3));
  EXPECT_FALSE(idle());
  click("btnStop");
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_GE(shown("lblDone").toInt(), 3);
}

// Text that is no integer, including empty text, and the integer -1 are refused with one message
// each; the page stays idle, calls nothing and leaves the gate free.
TEST_F(OpenCancelLoop, ACountThatIsNoNumberLeavesThePageIdle) {
  const std::pair<const char*, const char*> cases[] = {
      {"abc", "\"abc\" не является целым числом"},
      {"", "\"\" не является целым числом"},
      {"-1", "Некорректное значение в поле \"Количество повторов\""},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    // Cleared so each case expects only its own message.
    errors.messages.clear();
    edit("edtRepCount")->setText(text);
    click("btnStart");
    EXPECT_EQ(errors.messages, QStringList({message}));
    EXPECT_TRUE(idle());
    EXPECT_TRUE(recorder.calls().isEmpty());
    EXPECT_FALSE(DriverBusyGate::heldBy());
  }
}

}  // namespace
