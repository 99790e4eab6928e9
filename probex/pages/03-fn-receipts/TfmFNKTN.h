#pragma once

#include "TPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// "КТ": one item code of a chosen marking type, as the earlier document format sends it.
class TfmFNKTN : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNKTN(QWidget* parent = nullptr);

  void UpdatePage() override;

 private:
  void followType();
  void sendItemCode();

  QComboBox* cbMarkingType;
  QLineEdit* edtGTIN;
  QPlainTextEdit* memBarcode;
  QRadioButton* rbASCII;
  QRadioButton* rbHEX;
  QLabel* lblInfo;
};
