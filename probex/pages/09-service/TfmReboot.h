#pragma once

#include "TPage.h"

// "Перезагрузка": restarts the register.
class TfmReboot : public TPage {
  Q_OBJECT

 public:
  explicit TfmReboot(QWidget* parent = nullptr);
};
