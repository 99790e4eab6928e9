#include "WorkThread.h"

#include "TNotifyThread.h"

namespace Enrolla {

TWorkThread::TWorkThread() {
  connect(this, &TWorkThread::finished, this, &TWorkThread::Completed, Qt::QueuedConnection);
}

// The thread goes first: it may still be writing the state.
TWorkThread::~TWorkThread() { FThread.reset(); }

void TWorkThread::Execute() {
  FThread.reset();
  const int run = ++FRun;
  FState.Start(StepCount());
  // Started before the thread runs, so that a Stop right after Execute is not missed.
  FStarted = true;
  FThread = std::make_unique<TNotifyThread>([this, run](TNotifyThread&) {
    DoExecute();
    emit finished(run);
  });
  FThread->start();
}

void TWorkThread::Completed(int run) {
  if (run != FRun) return;
  FStarted = false;
  if (FOnCompleted) FOnCompleted(*this);
}

// A run that has ended keeps its result, even before its completion has been delivered.
void TWorkThread::Stop() {
  if (!FStarted || !FState.IsRunning()) {
    WaitForThread();
    return;
  }
  FState.Stop(QStringLiteral("Операция прервана"), false);
  Cancel();
  if (FThread) FThread->requestStop();
  WaitForThread();
}

void TWorkThread::Cancel() {
  FState.SetText(QStringLiteral("Операция отменяется..."));
  WaitForThread();
}

void TWorkThread::WaitForThread() {
  if (FThread) FThread->wait();
}

}  // namespace Enrolla
