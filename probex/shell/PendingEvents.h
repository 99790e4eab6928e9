#pragma once

#include <QPointer>
#include <QWidget>

// For a long step on the interface thread that lets events run between its parts (a
// report with a stop button): the paints, timers and the stop click get through, and the
// step learns when it must end.
//
//   void TfmX::report() {
//     const ReentryGuard guard(FReporting);
//     if (!guard.entered()) return;  // a second press that arrived while events ran
//     PendingEvents events(*this);
//     for (...) { ...; if (!events.process() || FStop) return; }
//   }
class PendingEvents {
 public:
  explicit PendingEvents(QWidget& form);

  // Runs the pending events. False when the step must end: the form is gone, or the
  // window it showed in was closed (or hidden) meanwhile, which leaves nobody to read
  // what the step produces and a program that would go on after its window is closed.
  bool process();

 private:
  QPointer<QWidget> FForm;
  bool FWindowWasVisible;
};

// Refuses a second entry into a step while the first still runs.
class ReentryGuard {
 public:
  explicit ReentryGuard(bool& running) : FRunning(running), FEntered(!running) { FRunning = true; }
  ~ReentryGuard() {
    if (FEntered) FRunning = false;
  }
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;

  bool entered() const { return FEntered; }

 private:
  bool& FRunning;
  bool FEntered;
};
