#include "PageAction.h"

#include "DriverBusyGate.h"
#include "ErrorReporter.h"
#include "StepOutcome.h"
#include "TBaseForm.h"
#include "TPageNotifier.h"

void runAction(TBaseForm& form, const std::function<void()>& action) {
  if (const auto owner = DriverBusyGate::heldBy()) {
    ErrorReporter::show(&form, DriverBusyGate::busyMessage(*owner));
    return;
  }
  PageNotifier().End = {};
  const StepOutcome outcome = outcomeOf([&] {
    form.EnableButtons(false);
    action();
  });
  // The result display, filled when the buttons come back, tells how this action ended
  // rather than a call that went before it.
  PageNotifier().End = {outcome.message, outcome.declinedByUser};
  const auto enableFailure = ErrorReporter::failureOf([&] { form.EnableButtons(true); });
  PageNotifier().End = {};
  if (const auto failure = outcome.message ? outcome.message : enableFailure)
    ErrorReporter::show(&form, *failure);
}
