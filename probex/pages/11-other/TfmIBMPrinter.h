#pragma once

#include "TPage.h"

class ReportMemo;

// "Принтер IBM": the long and short IBM-style status, every status bit explained.
class TfmIBMPrinter : public TPage {
  Q_OBJECT

 public:
  explicit TfmIBMPrinter(QWidget* parent = nullptr);

 private:
  void shortStatus();
  void longStatus();

  ReportMemo* Memo;
};
