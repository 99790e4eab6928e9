#pragma once

#include "PageWorker.h"
#include "TPage.h"

class QLineEdit;
class QPushButton;
class ReportMemo;

// "Команда": sends raw command bytes, lists the command codes the register does not
// support (on a worker thread, so the window stays live and other pages wait), and pings
// an address.
class TfmCommand : public TPage {
  Q_OBJECT

 public:
  explicit TfmCommand(QWidget* parent = nullptr);
  ~TfmCommand() override;

 private:
  void exchangeBytes();
  void startScan();
  void scanEnded(const QString& failure);
  void ping();

  QLineEdit* edtCommand;
  QLineEdit* edtAnswer;
  ReportMemo* Memo;
  QLineEdit* edtURL;
  QLineEdit* edtPingResult;
  QLineEdit* edtPingTime;
  QPushButton* btnUnsupported;
  // Last, so that destroying the page stops and joins the scan before the memo goes.
  PageWorker FWorker;
};
