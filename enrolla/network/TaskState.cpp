/*
 * Keeps the progress and outcome of a background task, written by its thread and read by the page.
 * Start resets every counter and flag for a new run. Stop, Success, Fail and UserCancel end the
 * run with a text and raise the stop flag, which CheckStopFlag turns into TaskCancelled on the
 * task's thread. Percentage, elapsed and remaining time are worked out on request from the step
 * counts and a 32-bit millisecond tick.
 */
#include "TaskState.h"

#include <chrono>
#include <cmath>

namespace Enrolla {

namespace {

const QString CancelledText = QStringLiteral("Операция отменена");

}  // namespace

TaskCancelled::TaskCancelled() : std::runtime_error(CancelledText.toStdString()) {}

std::uint32_t TTaskState::TickCount() {
  using namespace std::chrono;
  return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void TTaskState::Start(std::int32_t itemCount) {
  FDataSize = 0;
  FDataSpeed = 0;
  FStartTime = QDateTime::currentMSecsSinceEpoch();
  FCompleted = false;
  FSucceeded = false;
  FStopFlag = false;
  FUserCancelled = false;
  FTickCount = TickCount();
  FIsRunning = true;
  FItemNumber = 0;
  FErrorCount = 0;
  FItemCount = itemCount;
  FFailedInfo.SetValue({});
}

void TTaskState::CheckStopFlag() const {
  if (FStopFlag) throw TaskCancelled();
}

void TTaskState::Stop(const QString& text, bool succeeded) {
  FText.SetValue(text);
  FStopFlag = true;
  FCompleted = true;
  FSucceeded = succeeded;
  FIsRunning = false;
  if (!succeeded) FFailedInfo.SetValue(text);
}

void TTaskState::Success() { Stop(FSuccessText.GetValue(), true); }

// Stop puts its own text into the failure info; setting the error text after it replaces that.
void TTaskState::Fail(const QString& errorText) {
  Stop(QStringLiteral("Ошибка"), false);
  FFailedInfo.SetValue(errorText);
}

void TTaskState::UserCancel() {
  Stop(CancelledText, false);
  FUserCancelled = true;
  FFailedInfo.SetValue(QStringLiteral("Операция отменена пользователем"));
}

void TTaskState::Reset() { FStopFlag = false; }

void TTaskState::StepProgress(std::int32_t steps) { FItemNumber += steps; }
void TTaskState::UpdateItemNumber(std::int32_t value) { FItemNumber = value; }
void TTaskState::UpdateErrorCount(std::int32_t value) { FErrorCount = value; }
void TTaskState::UpdateTickCount(std::uint32_t value) { FTickCount = value; }
void TTaskState::IncErrorCount(std::int32_t value) { FErrorCount += value; }

// Example: 5000 bytes in total after 2500 ms gives 2 whole seconds and a speed of 2500 per second;
// before the first whole second the speed keeps its old value.
void TTaskState::UpdateDataSize(std::int32_t bytes) {
  FDataSize += bytes;
  const std::uint32_t seconds = GetTimeElapsed() / 1000;
  if (seconds >= 1) FDataSpeed = FDataSize / std::int32_t(seconds);
}

std::int32_t TTaskState::GetPercents() const {
  if (FItemCount <= 0) return 0;
  return std::int32_t(std::lround(double(FItemNumber) * 100 / FItemCount));
}

std::uint32_t TTaskState::GetTimeElapsed() const { return TickCount() - FTickCount; }

// Example: 3000 ms elapsed at step 1 of 2 is 50 percent, so 3000 * 100 / 50 - 3000 leaves 3000 ms.
std::uint32_t TTaskState::GetTimeRemain() const {
  if (!FIsRunning || FItemCount <= 0 || FItemNumber <= 0) return 0;
  const double elapsed = GetTimeElapsed();
  const double percent = double(FItemNumber) * 100 / FItemCount;
  return std::uint32_t(std::lround(elapsed * 100 / percent - elapsed));
}

QDateTime TTaskState::StartTime() const { return QDateTime::fromMSecsSinceEpoch(FStartTime); }

}  // namespace Enrolla
