#pragma once

#include "TPage.h"

class ReportMemo;

// "Поиск устройства": lets the driver search the ports for the register and reports where
// it answered.
class TfmFindDevice : public TPage {
  Q_OBJECT

 public:
  explicit TfmFindDevice(QWidget* parent = nullptr);

 private:
  void findDevice();

  ReportMemo* memInfo;
};
