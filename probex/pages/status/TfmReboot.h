#pragma once

#include "CommandButtonsPage.h"

// "Перезагрузка": restarts the register.
class TfmReboot : public CommandButtonsPage {
  Q_OBJECT

 public:
  explicit TfmReboot(QWidget* parent = nullptr);
};
