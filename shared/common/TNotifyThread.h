#pragma once

#include <QThread>

#include <atomic>
#include <functional>

// A worker thread that runs one callback, which takes the thread so that it can watch the
// stop flag. It is created suspended: nothing runs until start(). Whoever creates it owns
// it; destroying it raises the stop flag and waits for the callback to return, so a page
// that owns one never leaves a loop running over its freed fields.
class TNotifyThread : public QThread {
  Q_OBJECT

 public:
  using Callback = std::function<void(TNotifyThread& thread)>;

  explicit TNotifyThread(Callback callback, QObject* parent = nullptr);
  ~TNotifyThread() override;

  // Asks the callback to end; it does so at its next look at the flag.
  void requestStop() { FStopRequested = true; }
  bool stopRequested() const { return FStopRequested; }

 protected:
  void run() override;

 private:
  Callback FCallback;
  std::atomic<bool> FStopRequested{false};
};
