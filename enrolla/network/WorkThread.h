#pragma once

#include "TaskState.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class TNotifyThread;

namespace Enrolla {

// A task that runs its work on a thread of its own, at most one run at a time. The page
// that owns it reads its state on a timer; the completion handler runs on the interface
// thread, delivered by a queued signal, whether the task succeeded, failed or was
// cancelled. Destroying the task stops it and waits for its thread.
class TWorkThread : public QObject {
  Q_OBJECT

 public:
  using CompletedHandler = std::function<void(TWorkThread& task)>;

  TWorkThread();
  ~TWorkThread() override;

  // Starts a new run, after the previous thread has ended. The state is started here,
  // before the thread runs, so that a stop asked at once is never cleared by the run.
  void Execute();
  // Only while started: ends the state as interrupted, cancels and waits for the thread.
  void Stop();
  // Asks the work to end and waits for it.
  virtual void Cancel();

  QString GetName() const { return FName; }
  void SetName(const QString& name) { FName = name; }
  bool GetStarted() const { return FStarted; }
  TTaskState& GetState() { return FState; }
  const CompletedHandler& GetOnCompleted() const { return FOnCompleted; }
  void SetOnCompleted(CompletedHandler handler) { FOnCompleted = std::move(handler); }

 signals:
  void finished(int run);

 protected:
  // The work, on the task's thread; the base does nothing.
  virtual void DoExecute() {}
  // The steps of a run, for the progress.
  virtual std::int32_t StepCount() const { return 0; }
  void WaitForThread();

  TTaskState FState;

 private:
  void Completed(int run);

  std::atomic<bool> FStarted{false};
  std::unique_ptr<TNotifyThread> FThread;
  CompletedHandler FOnCompleted;
  QString FName;
  int FRun = 0;  // tells the end of this run from a late one of a run before
};

}  // namespace Enrolla
