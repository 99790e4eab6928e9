#pragma once

#include "ActionEnd.h"

#include <functional>

// Tells the main window that a page action starts (Value false) and ends (Value true),
// so that it can clear and then fill its result display. One object per process.
class TPageNotifier {
 public:
  using ChangeEvent = std::function<void(TPageNotifier& sender, bool Value)>;

  // The one subscriber; empty when nobody listens.
  ChangeEvent OnChange;
  // How the action that ends now ended. Set before the end is told, cleared when an
  // action starts.
  ActionEnd End;

  void DoChange(bool Value);
};

// The process-wide notifier, created on first use and destroyed at exit.
TPageNotifier& PageNotifier();
