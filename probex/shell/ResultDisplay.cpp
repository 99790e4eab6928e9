#include "ResultDisplay.h"

#include "DriverBusyGate.h"
#include "PageTexts.h"
#include "TDriver.h"

#include <chrono>
#include <utility>

ResultDisplay::ResultDisplay(TickSource tick) : FTick(std::move(tick)) {}

quint32 ResultDisplay::monotonicTick() {
  using namespace std::chrono;
  return quint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void ResultDisplay::actionStarted() {
  FBefore = std::exchange(FTexts, {});
  try {
    FStartTick = FTick();
    if (!DriverBusyGate::heldBy() && DriverExists()) FStartCalls = Driver().MethodCallCount();
  } catch (...) {
    // The display must never break an action; a failed tick leaves the old start.
  }
}

void ResultDisplay::actionEnded(const ActionEnd& end) {
  try {
    fill(end);
  } catch (...) {
    // Whatever failed, the texts already filled stay on screen and the action goes on.
  }
}

void ResultDisplay::fill(const ActionEnd& end) {
  if (end.declinedByUser) {
    // The action counts as not taken: nothing to tell.
    FTexts = FBefore;
    return;
  }
  const std::optional<QString>& failure = end.failure;
  if (DriverBusyGate::heldBy()) {
    // A worker holds the driver: its calls are shown when the next action ends.
    FWorkerUnshown = true;
    return;
  }
  const bool called = std::exchange(FWorkerUnshown, false) ||
                      (DriverExists() && Driver().MethodCallCount() != FStartCalls);
  if (called) {
    TDriver& driver = Driver();
    FTexts.sent = driver.ECRInput();
    FTexts.received = driver.ECROutput();
    const std::int32_t code = driver.ResultCode();
    // The control describes its codes in Russian; the panel shows them in the interface's
    // language (a description from elsewhere, a payment service's say, stays as given).
    FTexts.result =
        failure ? *failure
                : QStringLiteral("(%1) %2").arg(
                      QString::number(code), PageTexts::translate(driver.ResultCodeDescription()));
    FTexts.operatorNumber = QString::number(driver.OperatorNumber());
  } else {
    // Nothing reached the register: its last code and bytes belong to an earlier action.
    FTexts.result = failure.value_or(QString());
  }
  // Unsigned arithmetic gives the right difference across the tick's wrap.
  const quint32 elapsed = FTick() - FStartTick;
  FTexts.time = PageTexts::translate(QStringLiteral("%1 мс")).arg(elapsed);
}
