#pragma once

#include "MessageBoxes.h"

#include <QString>

#include <functional>
#include <optional>

// The top-level error handler: shows an error's message through the shared error box,
// over the window of the form where it happened. Tests replace the box with a hook.
class ErrorReporter {
 public:
  using Hook = MessageBoxes::ErrorHook;

  static void show(QWidget* form, const QString& message);
  // Runs a step that is not an action (a page refresh, say) and shows its failure.
  static void guard(QWidget* form, const std::function<void()>& step);
  // The message a failure of the step shows: a FeroxError's message(), another
  // exception's what(); none when the step succeeds or ends with the silent abort.
  static std::optional<QString> failureOf(const std::function<void()>& step);

  // The shared error box's hook (an empty hook restores the box); returns the one
  // installed before.
  static Hook setHook(Hook hook);
};
