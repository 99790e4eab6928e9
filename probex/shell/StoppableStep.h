#pragma once

#include "PendingEvents.h"

#include <QString>

#include <functional>
#include <optional>

class PageForm;
class QPushButton;
class TPage;

// A long step of a page on the interface thread (a report, a listing, a print run) that
// lets events run between its parts, so that paints, timers and its "Прервать" button get
// through. While it runs it holds DriverBusyGate, so other pages' actions are refused
// instead of slipping between its calls; a second press that arrives meanwhile is ignored;
// its stop button is on only while it runs.
//
//   btnStop = FStep.addStopButton(form, QStringLiteral("btnStop"), QStringLiteral("Прервать
//   печать")); void TfmX::print() {
//     FStep.run(*btnStop, [this] {
//       for (...) { if (FStep.stopped()) break; ...; if (!FStep.processEvents()) break; }
//     });
//   }
class StoppableStep {
 public:
  explicit StoppableStep(TPage& page) : FPage(page) {}

  // A "Прервать" button that stops the step; it is off until a step runs.
  QPushButton* addStopButton(PageForm& form, const QString& name, const QString& hint);

  // Runs the step in the page's action cycle, unless a step of the page runs already.
  void run(QPushButton& stopButton, const std::function<void()>& step);
  // The same for a step that keeps the page's buttons as they are and shows its own
  // failures.
  void runOutsideAction(QPushButton& stopButton, const std::function<void()>& step);

  // Runs the pending events; false when the step must end because its window was closed
  // or its page is gone.
  bool processEvents();
  // The stop button was pressed (or stop() called) since the step began.
  bool stopped() const { return FStop; }
  // Either of the two: the step should end now.
  bool ended() const { return FStop || FWindowClosed; }
  void stop() { FStop = true; }
  bool running() const { return FRunning; }

 private:
  void hold(QPushButton& stopButton, const std::function<void()>& step);

  TPage& FPage;
  bool FRunning = false;
  bool FStop = false;
  bool FWindowClosed = false;
  std::optional<PendingEvents> FEvents;
};
