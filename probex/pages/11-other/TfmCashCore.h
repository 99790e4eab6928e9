#pragma once

#include "TPage.h"

class QLineEdit;
class QSpinBox;

// "CashCore": the driver's text for an error code.
class TfmCashCore : public TPage {
  Q_OBJECT

 public:
  explicit TfmCashCore(QWidget* parent = nullptr);

 private:
  void readErrorDescription();

  QSpinBox* edtErrorCode;
  QLineEdit* edtErrorDescription;
};
