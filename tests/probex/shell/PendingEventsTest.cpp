/*
 * Tests PendingEvents, which lets a long step run queued events between its parts and reports
 * whether the step may go on. ReentryGuard turns away a second entry while a step runs. The tests
 * check three cases: a second press refused during the events, closing the window, and deleting
 * the form, the last two each ending the step.
 */
#include "FormEvents.h"
#include "ReentryGuard.h"
#include "ShellTestSupport.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A long step on the interface thread that lets events run between its parts.
class ReportPage : public TestPage {
 public:
  ReportPage() {
    print = [this] { report(); };
  }
  void report() {
    // FReporting marks a report in progress. A call made while it is set, such as one run by
    // queued events, is counted in refused and returns.
    const ReentryGuard guard(FReporting);
    if (!guard.entered()) {
      ++refused;
      return;
    }
    PendingEvents events = pendingEventsOf(*this);
    while (parts < 1000) {
      ++parts;
      if (onPart) onPart();
      // process returns false once the window is closed or the form is deleted, and the step stops
      // at that part.
      if (!events.process()) return;
    }
  }

  std::function<void()> onPart;
  int parts = 0;
  int refused = 0;

 private:
  bool FReporting = false;
};

TEST(PendingEvents, ASecondPressWhileEventsRunIsRefused) {
  ReportPage page;
  page.onPart = [&] {
    // At part 2 a zero-delay timer queues a second report. It runs inside process, is refused, and
    // the first report goes on to 1000 parts.
    if (page.parts == 2) QTimer::singleShot(0, &page, [&] { page.report(); });
  };
  page.report();
  EXPECT_EQ(page.refused, 1);
  EXPECT_EQ(page.parts, 1000);
}

TEST(PendingEvents, ClosingTheWindowEndsTheStep) {
  ReportPage page;
  ASSERT_TRUE(showActive(page));
  page.onPart = [&] {
    if (page.parts == 3) QTimer::singleShot(0, &page, [&] { page.close(); });
  };
  page.report();
  EXPECT_EQ(page.parts, 3);
}

TEST(PendingEvents, DestroyingTheFormEndsTheStep) {
  auto* form = new QWidget;
  PendingEvents events = pendingEventsOf(*form);
  EXPECT_TRUE(events.process());
  // The deletion is queued, so the first process call sees the form alive and the next call runs
  // the deletion and returns false.
  QTimer::singleShot(0, [form] { delete form; });
  EXPECT_FALSE(events.process());
}

}  // namespace
