#pragma once

#include "StoppableStep.h"
#include "TPage.h"

class QPushButton;
class ReportMemo;

// "Полное состояние": everything the register tells about itself in one report (status,
// metrics, every table field, the registers), shown line by line while it is built, and
// saved to a text file on request. The report can be stopped while it runs.
class TfmFullStatus : public TPage {
  Q_OBJECT

 public:
  explicit TfmFullStatus(QWidget* parent = nullptr);

 private:
  void getStatus();
  void save();

  ReportMemo* Memo;
  QPushButton* btnGetStatus;
  QPushButton* btnSave;
  QPushButton* btnStop;
  StoppableStep FStep{*this};
};
