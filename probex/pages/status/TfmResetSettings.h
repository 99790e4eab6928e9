#pragma once

#include "CommandButtonsPage.h"

// "Обнуление": the register's general reset, its technological reset and the
// initialization of its EEPROM.
class TfmResetSettings : public CommandButtonsPage {
  Q_OBJECT

 public:
  explicit TfmResetSettings(QWidget* parent = nullptr);
};
