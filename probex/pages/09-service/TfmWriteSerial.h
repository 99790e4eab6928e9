#pragma once

#include "TPage.h"

class QComboBox;
class QLineEdit;

// "Программирование": the service engineer's serial number, decimal point position and
// service centre password.
class TfmWriteSerial : public TPage {
  Q_OBJECT

 public:
  explicit TfmWriteSerial(QWidget* parent = nullptr);

 private:
  void writeSerial();
  void setPointPosition();
  void setSCPassword();

  QLineEdit* edtSerialNumber;
  QComboBox* cbPointPosition;
  QLineEdit* edtSCPassword;
  QLineEdit* edtNewSCPassword;
};
