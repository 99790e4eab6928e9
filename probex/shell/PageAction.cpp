#include "PageAction.h"

#include "DriverBusyGate.h"
#include "ErrorReporter.h"
#include "TBaseForm.h"
#include "TPageNotifier.h"

void runAction(TBaseForm& form, const std::function<void()>& action) {
  if (const auto owner = DriverBusyGate::heldBy()) {
    ErrorReporter::show(&form, DriverBusyGate::busyMessage(*owner));
    return;
  }
  PageNotifier().Failure.reset();
  auto failure = ErrorReporter::failureOf([&] {
    form.EnableButtons(false);
    action();
  });
  // The result display, filled when the buttons come back, tells this failure rather than
  // a call that went before it.
  PageNotifier().Failure = failure;
  const auto enableFailure = ErrorReporter::failureOf([&] { form.EnableButtons(true); });
  PageNotifier().Failure.reset();
  if (!failure) failure = enableFailure;
  if (failure) ErrorReporter::show(&form, *failure);
}
