/*
 * Tests a stoppable step on a page. While the step's body runs, the stop button is enabled, the
 * driver busy gate is held under the page's title and a second run does nothing. The step ends on
 * a stop or when the window closes. runParts drives the body as a loop of driver calls that yields
 * to the event loop between calls.
 */
#include "DriverBusyGate.h"
#include "PageForm.h"
#include "RecordingDriverScope.h"
#include "ShellTestSupport.h"
#include "StoppableStep.h"
#include "TDriver.h"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class StepPage : public TPage {
 public:
  StepPage() {
    setWindowTitle(QStringLiteral("Печать текста"));
    PageForm form(*this);
    btnStop =
        step.addStopButton(form, QStringLiteral("btnStop"), QStringLiteral("Прервать печать"));
  }

  StoppableStep step{*this};
  QPushButton* btnStop;
};

class StoppableStepTest : public ::testing::Test {
 protected:
  RecordingDriverScope scope;
  // recorder is bound from scope, so scope has to be declared above it and built first.
  RecordingDriver& recorder = scope.recorder();
  ErrorCapture errors;
};

// The step's parts, each one driver call, until the step ends; what ends it happens after
// the given number of parts.
int runParts(StepPage& page, int partsBeforeEnd, const std::function<void()>& end) {
  int parts = 0;
  page.step.run(*page.btnStop, [&] {
    EXPECT_TRUE(page.btnStop->isEnabled());
    EXPECT_EQ(DriverBusyGate::heldBy(), QStringLiteral("Печать текста"));
    page.step.run(*page.btnStop, [] { ADD_FAILURE() << "a second press runs nothing"; });
    // Each pass makes one driver call and then lets events run. processEvents returning false, as
    // after the window is hidden, leaves the loop even though no stop came.
    while (!page.step.stopped()) {
      Driver().GetShortECRStatus();
      if (++parts == partsBeforeEnd) end();
      if (!page.step.processEvents()) break;
    }
  });
  return parts;
}

TEST_F(StoppableStepTest, TheStopButtonEndsTheStepWhichHoldsTheDriverMeanwhile) {
  StepPage page;
  page.show();
  EXPECT_FALSE(page.btnStop->isEnabled()) << "nothing to stop before a step";
  // The click is queued on a zero timer, so it arrives during the step's next processEvents; the
  // loop then sees stopped() and ends after exactly 3 parts.
  EXPECT_EQ(runParts(page, 3, [&] { QTimer::singleShot(0, page.btnStop, &QPushButton::click); }),
            3);
  EXPECT_TRUE(page.step.stopped());
  EXPECT_EQ(recorder.callCount("GetShortECRStatus"), 3);
  EXPECT_FALSE(page.btnStop->isEnabled());
  EXPECT_FALSE(DriverBusyGate::heldBy());
  EXPECT_TRUE(errors.messages.isEmpty());

  EXPECT_EQ(runParts(page, 2, [&] { page.step.stop(); }), 2) << "a new step starts afresh";
}

TEST_F(StoppableStepTest, AClosedWindowEndsTheStepWithoutAStop) {
  StepPage page;
  page.show();
  EXPECT_EQ(runParts(page, 2, [&] { page.hide(); }), 2);
  EXPECT_FALSE(page.step.stopped());
  EXPECT_TRUE(page.step.ended());
  EXPECT_FALSE(DriverBusyGate::heldBy());
}

}  // namespace
