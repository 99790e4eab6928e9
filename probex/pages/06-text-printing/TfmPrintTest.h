#pragma once

#include "StoppableStep.h"
#include "TPage.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Тесты": printing under the port lock shared by several running copies of the program
// (each line names the process that printed it), the print speed in lines per second,
// and a sample of every font of the register.
class TfmPrintTest : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintTest(QWidget* parent = nullptr);
  ~TfmPrintTest() override;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void lockTest();
  // One round: true when it printed, or found the port taken; false when printing failed.
  bool lockRound();
  void showLockFigures(qint64 elapsedMs);
  void speedTest();
  void fontTest();
  // Lets events run for the time; false when the page's window went away meanwhile.
  bool wait(int milliseconds);

  QLabel* lblRepCount = nullptr;
  QLabel* lblErrCount = nullptr;
  QLabel* lblTxSpeed = nullptr;
  QLabel* lblErrRate = nullptr;
  QLabel* lblTimeLeft = nullptr;
  QLabel* lblCommandTime = nullptr;
  QLabel* lblSpeedPrinting = nullptr;
  QCheckBox* chbStopOnError = nullptr;
  QSpinBox* sePrintCount = nullptr;
  QPushButton* btnStart = nullptr;
  QPushButton* btnStop = nullptr;
  QPushButton* btnStopPrinting = nullptr;
  StoppableStep FStep{*this};
  int FRounds = 0;
  int FErrors = 0;
};
