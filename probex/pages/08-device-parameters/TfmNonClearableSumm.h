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
  // One type's block, added to the memo as soon as it is read.
  void ReadNonClearableSummEx(int checkType);

  QComboBox* cbCheckType = nullptr;
  ReportMemo* Memo = nullptr;
};
