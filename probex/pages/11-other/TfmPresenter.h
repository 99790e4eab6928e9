#pragma once

#include "TPage.h"

class ReportMemo;

// "Презентер": hands the receipt out or holds it, opens and closes the slot cover, and
// shows the presenter's sensors.
class TfmPresenter : public TPage {
  Q_OBJECT

 public:
  explicit TfmPresenter(QWidget* parent = nullptr);

 private:
  void outputReceipt(int outputType);
  void readSensors();

  ReportMemo* Memo;
};
