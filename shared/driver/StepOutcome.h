#pragma once

#include <QString>

#include <functional>
#include <optional>

// How a step of a program ended: done; stopped by the silent abort, whose result is
// already on screen; declined by the user at its question; or failed with a message for the user (a
// FeroxError's message(), another exception's what()). Nothing the step throws gets past.
struct StepOutcome {
  bool succeeded = true;
  std::optional<QString> message;
  bool declinedByUser = false;
};

StepOutcome outcomeOf(const std::function<void()>& step);
