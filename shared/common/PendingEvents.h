#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// For a long step on the interface thread that lets events run between its parts (a
// report with a stop button): the paints, timers and the stop click get through, and the
// step learns when it must end.
//
//   void TfmX::report() {
//     const ReentryGuard guard(FReporting);
//     if (!guard.entered()) return;  // a second press that arrived while events ran
//     PendingEvents events = pendingEventsOf(*this);
//     for (...) { ...; if (!events.process() || FStop) return; }
//   }
class PendingEvents {
 public:
  // The step belongs to the owner; shown tells whether the window it shows in is open.
  PendingEvents(QObject& owner, std::function<bool()> shown);

  // Runs the pending events. False when the step must end: the owner is gone, or the
  // window it showed in was closed (or hidden) meanwhile, which leaves nobody to read
  // what the step produces and a program that would go on after its window is closed.
  bool process();

 private:
  QPointer<QObject> FOwner;
  std::function<bool()> FShown;
  bool FWasShown;
};
