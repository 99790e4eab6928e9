/*
 * Routes errors to the shared message box: guard runs a step and shows the message failureOf takes
 * from outcomeOf, and the hook passes through to MessageBoxes.
 */
#include "ErrorReporter.h"

#include "StepOutcome.h"

#include <utility>

void ErrorReporter::show(QWidget* form, const QString& message) {
  MessageBoxes::error(form, message);
}

void ErrorReporter::guard(QWidget* form, const std::function<void()>& step) {
  if (const auto failure = failureOf(step)) show(form, *failure);
}

std::optional<QString> ErrorReporter::failureOf(const std::function<void()>& step) {
  return outcomeOf(step).message;
}

ErrorReporter::Hook ErrorReporter::setHook(Hook hook) {
  return MessageBoxes::setErrorHook(std::move(hook));
}
