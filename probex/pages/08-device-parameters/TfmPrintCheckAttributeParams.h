#pragma once

#include "TPage.h"

#include <vector>

class QCheckBox;
class QLineEdit;

// "Печать реквизитов": which tags the register prints on receipts, a bit set kept in
// table 17, row 1, field 12; one box per bit, the field showing their sum.
class TfmPrintCheckAttributeParams : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintCheckAttributeParams(QWidget* parent = nullptr);

 private:
  void showBits(std::uint32_t value);
  void sumBoxes();
  void readValue();
  void writeValue();

  QLineEdit* edtValue;
  std::vector<QCheckBox*> chkBits;
};
