#pragma once

#include "TPage.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class ReportMemo;

// "Чек коррекции (ФФД 1.05)": a correction receipt built in one step, with or without the
// basis document's tags, or by the older one-sum method.
class TfmFNOperation2 : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNOperation2(QWidget* parent = nullptr);

 private:
  void beginCorrection();
  void buildCorrection();
  void buildWithBasis();
  void buildOlder();
  void BuildCorrection2();
  void showDocument();

  QComboBox* cbCorrectionType;
  QComboBox* cbCalculationSign;
  QComboBox* cbTaxSystem;
  std::vector<QLineEdit*> sums;  // in the order of the sum table
  QCheckBox* chkAddTaxes;
  QLineEdit* edtDocNumber;
  QDateEdit* dtpDate;
  ReportMemo* Memo;
};
