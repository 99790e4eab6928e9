#pragma once

#include "TPage.h"

class PageForm;
class QComboBox;
class QLineEdit;
class QSpinBox;

// "ЛУ": the driver's logical devices, named sets of connection parameters kept by the
// driver: add, delete, count, enumerate, read, write and make one active.
class TfmLogicDevice : public TPage {
  Q_OBJECT

 public:
  explicit TfmLogicDevice(QWidget* parent = nullptr);

  void Initialize() override;

 private:
  void createFields(PageForm& form);
  void createButtons(PageForm& form);
  // The fields a logical device is made of, into the driver.
  void putParameters();
  // Every field from the driver.
  void showParameters();
  void chooseComputer();

  QLineEdit* edtLDName;
  QSpinBox* seLDNumber;
  QSpinBox* seLDIndex;
  QLineEdit* edtLDCount;
  QComboBox* cbLDComNumber;
  QComboBox* cbLDBaudrate;
  QLineEdit* edtLDComputerName;
  QSpinBox* seLDTimeout;
};
