#pragma once

#include <QString>

#include <optional>

// How a page action ended, as the main window's result display tells it.
struct ActionEnd {
  // The message the action ended with; none when it succeeded or the register refused
  // (its code tells that).
  std::optional<QString> failure;
  // The user said no to the action's question: the action counts as not taken.
  bool declinedByUser = false;
};
