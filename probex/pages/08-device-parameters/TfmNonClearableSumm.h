#pragma once

#include "TPage.h"

class QComboBox;
class ReportMemo;

// "Необнуляемые суммы": the fiscal storage's non-resettable totals, in all and by type.
class TfmNonClearableSumm : public TPage {
  Q_OBJECT

 public:
  explicit TfmNonClearableSumm(QWidget* parent = nullptr);

 private:
  void readBasic();
  void readChosenType();
  void readAllTypes();
  // The block of the receipt type the driver's CheckType holds, added to the memo as soon
  // as it is read.
  void ReadNonClearableSummEx();

  QComboBox* cbCheckType = nullptr;
  ReportMemo* Memo = nullptr;
};
