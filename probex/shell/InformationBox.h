#pragma once

#include "MessageBoxes.h"

// An information message box over a form's window: the shared helper's information box,
// under the name the program's callers use.
class InformationBox {
 public:
  using Hook = MessageBoxes::InformationHook;

  static void show(QWidget* form, const QString& caption, const QString& text);
  static Hook setHook(Hook hook);
};
