#pragma once

#include "TPage.h"

// "Обнуление": the register's resets, each one command.
class TfmResetSettings : public TPage {
  Q_OBJECT

 public:
  explicit TfmResetSettings(QWidget* parent = nullptr);
};
