/*
 * Tests PageWorker, which runs a page's loop on a TNotifyThread while DriverBusyGate is held under
 * the worker's name. Its finished signal carries the failure text, which is empty when the loop
 * was stopped. While the gate is held, other pages' actions are refused with one error each, and
 * refreshes of a page group leave the driver untouched. LoopPage wires start into its print action
 * and stop into its other button, and switches both buttons as the loop starts and ends.
 */
#include "DriverBusyGate.h"
#include "FeroxError.h"
#include "PageWorker.h"
#include "RecordingDriverScope.h"
#include "ShellTestSupport.h"
#include "TDriver.h"
#include "TfmTabbedPage.h"

#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace {

// A loop page as the loop tests build it: the start button starts the worker through the
// action cycle, the stop button only raises the stop flag.
class LoopPage : public TestPage {
 public:
  LoopPage() {
    setWindowTitle(QStringLiteral("Проверка связи"));
    // Kept disabled through the action cycle until a start turns it on.
    keepButtonDisabled(*btnOther, true);
    print = [this] {
      // The loop body runs on the worker thread, so the counters it shares with the test thread
      // are atomic.
      worker.start([this](TNotifyThread& thread) {
        while (!thread.stopRequested()) {
          Driver().GetShortECRStatus();
          ++repetitions;
          // When set, the first pass throws, so repetitions stays at 1.
          if (failInLoop) throw FeroxError(QStringLiteral("Нет связи с драйвером"));
        }
      });
      showRunning(true);
    };
    connect(btnOther, &QPushButton::clicked, this, [this] { worker.stop(); });
    // Runs on the page once the loop ends. It re-enables start and records the failure text, which
    // waitUntilEnded waits for.
    connect(&worker, &PageWorker::finished, this, [this](const QString& failure) {
      showRunning(false);
      failures << failure;
    });
  }
  // Joins the thread, so the loop cannot outlive its page; the last test relies on this.
  ~LoopPage() override { worker.join(); }

  void showRunning(bool running) {
    keepButtonDisabled(*btnPrint, running);
    keepButtonDisabled(*btnOther, !running);
  }
  bool waitUntilEnded() {
    // Waits up to 5000 ms for the first finished report.
    return QTest::qWaitFor([this] { return !failures.isEmpty(); }, 5000);
  }

  PageWorker worker{QStringLiteral("Проверка связи")};
  std::atomic<int> repetitions{0};
  std::atomic<bool> failInLoop{false};
  QStringList failures;
};

class PageWorkerTest : public ::testing::Test {
 protected:
  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  ErrorCapture errors;
};

TEST_F(PageWorkerTest, TheStartButtonStaysOffAndOtherActionsAreRefusedUntilTheLoopEnds) {
  LoopPage page;
  TestPage other;
  other.print = [] { Driver().Connect(); };
  EXPECT_FALSE(page.btnOther->isEnabled()) << "nothing to stop before a start";

  QTest::mouseClick(page.btnPrint, Qt::LeftButton);
  EXPECT_FALSE(page.btnPrint->isEnabled()) << "the action cycle must not re-enable it";
  EXPECT_TRUE(page.btnOther->isEnabled());
  EXPECT_EQ(DriverBusyGate::heldBy(), QStringLiteral("Проверка связи"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.repetitions > 0; }, 5000));

  // The other page's Connect is refused: no call is journaled and one error is shown.
  QTest::mouseClick(other.btnPrint, Qt::LeftButton);
  EXPECT_EQ(recorder.callCount("Connect"), 0);
  EXPECT_EQ(errors.messages.size(), 1);

  QTest::mouseClick(page.btnOther, Qt::LeftButton);
  ASSERT_TRUE(page.waitUntilEnded());
  // A stop ends with a single empty failure text.
  EXPECT_EQ(page.failures, QStringList({QString()}));
  EXPECT_FALSE(DriverBusyGate::heldBy());
  EXPECT_TRUE(page.btnPrint->isEnabled());
  EXPECT_FALSE(page.btnOther->isEnabled());

  QTest::mouseClick(other.btnPrint, Qt::LeftButton);
  EXPECT_EQ(recorder.callCount("Connect"), 1);
}

TEST_F(PageWorkerTest, AFailureInsideTheLoopEndsItAndTravelsWithTheEndReport) {
  LoopPage page;
  page.failInLoop = true;
  QTest::mouseClick(page.btnPrint, Qt::LeftButton);
  ASSERT_TRUE(page.waitUntilEnded());
  EXPECT_EQ(page.failures, QStringList({"Нет связи с драйвером"}));
  EXPECT_EQ(page.repetitions, 1);
  EXPECT_FALSE(DriverBusyGate::heldBy());

  // The finished thread is freed and a new one runs.
  page.failInLoop = false;
  // A start after the failed loop runs a new thread; stopping it brings a second finished report.
  QTest::mouseClick(page.btnPrint, Qt::LeftButton);
  EXPECT_TRUE(page.worker.running());
  page.worker.stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.failures.size() == 2; }, 5000));
}

TEST_F(PageWorkerTest, ASecondStartIsRefusedWhileTheFirstLoopRuns) {
  // The body spins until release is set. A second start on the same worker and a start on another
  // worker are both refused while it runs.
  PageWorker worker(QStringLiteral("Тест"));
  std::atomic<bool> release{false};
  worker.start([&](TNotifyThread&) {
    while (!release) QThread::msleep(1);
  });
  EXPECT_THROW(worker.start([](TNotifyThread&) {}), FeroxError);
  PageWorker another(QStringLiteral("Дамп"));
  EXPECT_THROW(another.start([](TNotifyThread&) {}), FeroxError) << "the driver is taken";
  release = true;
  worker.join();
  EXPECT_FALSE(worker.running());
  EXPECT_FALSE(DriverBusyGate::heldBy());
}

TEST_F(PageWorkerTest, DestroyingThePageStopsAndJoinsItsLoop) {
  auto page = std::make_unique<LoopPage>();
  QTest::mouseClick(page->btnPrint, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->repetitions > 0; }, 5000));
  page.reset();
  EXPECT_FALSE(DriverBusyGate::heldBy());
  const int calls = recorder.callCount("GetShortECRStatus");
  QTest::qWait(20);
  EXPECT_EQ(recorder.callCount("GetShortECRStatus"), calls) << "the loop outlived its page";
}

// A page that refreshes from the driver when shown or left.
class RefreshingPage : public TPage {
 public:
  // Reads Connected when shown; UpdateObject writes Timeout when the page is left.
  void UpdatePage() override { Driver().Connected(); }
  void UpdateObject() override { Driver().setTimeout(5); }
};

TEST_F(PageWorkerTest, GroupRefreshesLeaveTheDriverAloneWhileAWorkerHoldsIt) {
  TfmTabbedPage group;
  group.addPage(new RefreshingPage);
  group.addPage(new RefreshingPage);
  {
    // Holds the gate until the end of this block, so every refresh inside it must skip the driver.
    const DriverBusyGate::Holder worker(QStringLiteral("Тест"));
    group.UpdatePage();
    group.tabs()->setCurrentIndex(1);
    group.UpdateObject();
    EXPECT_TRUE(recorder.all().isEmpty());
  }
  group.tabs()->setCurrentIndex(0);
  // Once the gate is released, leaving tab 1 writes Timeout before showing tab 0 reads Connected.
  EXPECT_EQ(recorder.all(), QStringList({"Timeout=5", "?Connected"}));
}

}  // namespace
