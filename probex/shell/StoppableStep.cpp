#include "StoppableStep.h"

#include "DriverBusyGate.h"
#include "FormDeclarations.h"
#include "FormEvents.h"
#include "PageForm.h"
#include "ReentryGuard.h"
#include "TPage.h"

#include <QPushButton>
#include <QScopeGuard>

QPushButton* StoppableStep::addStopButton(PageForm& form, const QString& name,
                                          const QString& hint) {
  // Stopping only raises the flag: it is no driver action and is never refused.
  QPushButton* button =
      form.add(Button::local(name, QStringLiteral("Прервать"), hint, [this] { stop(); }));
  // Nothing to stop until a step runs; the page's actions leave it off.
  FPage.keepButtonDisabled(*button, true);
  return button;
}

void StoppableStep::run(QPushButton& stopButton, const std::function<void()>& step) {
  // The step lets events run, so a second press can arrive while it runs.
  const ReentryGuard guard(FRunning);
  if (!guard.entered()) return;
  FPage.run([&] { hold(stopButton, step); });
}

void StoppableStep::runOutsideAction(QPushButton& stopButton, const std::function<void()>& step) {
  const ReentryGuard guard(FRunning);
  if (!guard.entered()) return;
  hold(stopButton, step);
}

void StoppableStep::hold(QPushButton& stopButton, const std::function<void()>& step) {
  // Other pages would reach the driver between this step's calls: they wait.
  const DriverBusyGate::Holder gate(FPage.windowTitle());
  FStop = false;
  FWindowClosed = false;
  FEvents.emplace(pendingEventsOf(FPage));
  FPage.keepButtonDisabled(stopButton, false);
  const auto end = qScopeGuard([&] {
    FPage.keepButtonDisabled(stopButton, true);
    FEvents.reset();
  });
  step();
}

bool StoppableStep::processEvents() {
  if (FEvents && !FEvents->process()) FWindowClosed = true;
  return !FWindowClosed;
}
