#pragma once

#include "TPage.h"

class PageForm;
class QComboBox;
class QLineEdit;

// "Расширенное": one-button service settings of the register (print form, tape width,
// the storage's answer timeout, the paper sensor, logging, 100 Mbit Ethernet), its
// service raw commands, the upgrade board's firmware version and the storage's ОСУ support.
class TfmExtendedService : public TPage {
  Q_OBJECT

 public:
  explicit TfmExtendedService(QWidget* parent = nullptr);

 private:
  void addServiceSettings(PageForm& form);
  void addRawCommands(PageForm& form);
  void readBoardVersion();
  void readOsuSupport();

  QComboBox* cbLogSettings = nullptr;
  QLineEdit* edtFwVersion = nullptr;
  QLineEdit* edtOSUSupport = nullptr;
};
