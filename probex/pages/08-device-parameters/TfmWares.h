#pragma once

#include "TPage.h"

#include <array>

class QComboBox;
class QLineEdit;
class ReportMemo;

// "Товары": reads, updates and removes wares of the register's ware base by code, and
// lists a ware's cash registers.
class TfmWares : public TPage {
  Q_OBJECT

 public:
  explicit TfmWares(QWidget* parent = nullptr);

 private:
  void readWare();
  void updateWare();
  void removeWare();
  void readRegisters();

  QLineEdit* edtWareCode;
  QLineEdit* edtDepartment;
  QLineEdit* edtPrice;
  QLineEdit* edtStringForPrinting;
  std::array<QComboBox*, 4> cbTax{};
  ReportMemo* memOut;
};
