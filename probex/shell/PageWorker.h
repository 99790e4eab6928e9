#pragma once

#include "DriverBusyGate.h"
#include "TNotifyThread.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// A page's loop on a worker thread, with the driver kept for it alone:
//
//   FWorker.start([this](TNotifyThread& thread) { while (!thread.stopRequested()) ...; });
//   connect(&FWorker, &PageWorker::finished, this, &TfmX::loopEnded);
//
// start() takes the driver busy gate in the page's name, so every page action is refused
// while the loop runs; the gate is let go on the worker thread as soon as the loop
// returns, before finished() reaches the page's thread. Counters the loop shares with the
// page are the page's atomics; finished() is the one report of the loop's end, queued to
// the thread the worker lives in. Destroying the worker stops and joins the loop, so a
// page destroys its worker before anything the loop uses.
class PageWorker : public QObject {
  Q_OBJECT

 public:
  using Loop = std::function<void(TNotifyThread& thread)>;

  // The caption names the page in the busy message other pages show.
  explicit PageWorker(QString ownerCaption, QObject* parent = nullptr);
  ~PageWorker() override;

  // Frees the previous, finished thread and starts the loop on a new one. Throws the busy
  // message (FeroxError) when another worker holds the driver, and FeroxError when this
  // one is still running; nothing starts then.
  void start(Loop loop);
  // Raises the stop flag; not a driver action, so it never waits and is never refused.
  void stop();
  // Stops the loop and waits for it to return.
  void join();
  // From start() until the loop has returned and let the driver go.
  bool running() const;

 signals:
  // The loop returned and the driver is free again. failure is the message of an error
  // that escaped the loop (a failure of the call mechanism, say); empty when none did.
  void finished(const QString& failure);

 private:
  void runLoop(const Loop& loop, TNotifyThread& thread);

  QString FOwnerCaption;
  std::optional<DriverBusyGate::Holder> FGate;
  QString FFailure;
  std::atomic<bool> FRunning{false};
  std::unique_ptr<TNotifyThread> FThread;
};
