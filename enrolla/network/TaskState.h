#pragma once

#include "ThreadString.h"

#include <QDateTime>

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace Enrolla {

// What CheckStopFlag raises once a task is asked to stop; the task ends with its text.
class TaskCancelled : public std::runtime_error {
 public:
  TaskCancelled();
};

// The state of a background task, shared between the task's thread, which writes it, and
// the page, which shows it: texts behind their locks, flags and counters atomic.
class TTaskState {
 public:
  // Everything back to a running task of count steps.
  void Start(std::int32_t itemCount);
  // Raises TaskCancelled when the task is asked to stop.
  void CheckStopFlag() const;
  void Stop(const QString& text, bool succeeded);
  void Success();
  void Fail(const QString& errorText);
  void UserCancel();
  void Reset();

  void StepProgress(std::int32_t steps);
  void UpdateItemNumber(std::int32_t value);
  void UpdateErrorCount(std::int32_t value);
  void UpdateTickCount(std::uint32_t value);
  void IncErrorCount(std::int32_t value);
  // Adds handled bytes; the speed is worked out once a whole second has passed.
  void UpdateDataSize(std::int32_t bytes);

  std::int32_t GetPercents() const;
  std::uint32_t GetTimeElapsed() const;
  std::uint32_t GetTimeRemain() const;
  QString GetText() const { return FText.GetValue(); }
  void SetText(const QString& text) { FText.SetValue(text); }

  bool StopFlag() const { return FStopFlag; }
  bool Completed() const { return FCompleted; }
  bool Succeeded() const { return FSucceeded; }
  bool IsRunning() const { return FIsRunning; }
  bool UserCancelled() const { return FUserCancelled; }
  std::int32_t ItemNumber() const { return FItemNumber; }
  std::int32_t ItemCount() const { return FItemCount; }
  std::int32_t DataSize() const { return FDataSize; }
  std::int32_t DataSpeed() const { return FDataSpeed; }
  std::int32_t ErrorCount() const { return FErrorCount; }
  QDateTime StartTime() const;
  QString FailedInfo() const { return FFailedInfo.GetValue(); }
  QString SuccessText() const { return FSuccessText.GetValue(); }
  void SetSuccessText(const QString& text) { FSuccessText.SetValue(text); }

  // Milliseconds of a steady clock, wrapping as a 32-bit tick count does.
  static std::uint32_t TickCount();

 private:
  TThreadString FText;
  std::atomic<std::int32_t> FDataSize{0};
  std::atomic<bool> FStopFlag{false};
  std::atomic<bool> FCompleted{false};
  std::atomic<std::int32_t> FItemNumber{0};
  std::atomic<std::int32_t> FItemCount{0};
  std::atomic<qint64> FStartTime{0};  // milliseconds since the epoch
  std::atomic<bool> FSucceeded{false};
  std::atomic<std::int32_t> FDataSpeed{0};
  std::atomic<std::uint32_t> FTickCount{0};
  std::atomic<bool> FIsRunning{false};
  std::atomic<std::int32_t> FErrorCount{0};
  TThreadString FFailedInfo;
  std::atomic<bool> FUserCancelled{false};
  TThreadString FSuccessText;
};

}  // namespace Enrolla
