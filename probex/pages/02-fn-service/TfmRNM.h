#pragma once

#include "TPage.h"

class QLineEdit;

// "РНМ": the registration number computed from the register's number, the user's INN
// and the register's serial number, which can be read from the register.
class TfmRNM : public TPage {
  Q_OBJECT

 public:
  explicit TfmRNM(QWidget* parent = nullptr);

 private:
  void readSerialNumber();
  void generate();

  QLineEdit* edtINN = nullptr;
  QLineEdit* edtSerial = nullptr;
  QLineEdit* edtNumber = nullptr;
  QLineEdit* edtRNM = nullptr;
};
