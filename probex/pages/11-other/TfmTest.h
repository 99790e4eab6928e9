#pragma once

#include "TPage.h"

#include <QRandomGenerator>

#include <atomic>
#include <cstdint>
#include <memory>

class PageLoop;
class QCheckBox;
class QLabel;
class QLineEdit;
class TNotifyThread;

// "Тест": a loop on a worker thread that prints, cuts, reads cash registers and opens and
// cancels a receipt, counting the failures.
class TfmTest : public TPage {
  Q_OBJECT

 public:
  explicit TfmTest(QWidget* parent = nullptr);
  // Stops the loop and waits for it before anything it uses goes.
  ~TfmTest() override;

 private:
  void startLoop();
  void openCancelLoop(TNotifyThread& thread);
  // One repetition; false when the loop must end.
  bool repetition(TNotifyThread& thread);
  // Counts a failed call and keeps its code; false when the loop must end at once.
  bool passed(std::int32_t result);
  // The error line, when the loop stopped on a failure.
  void showLastError();
  void showCounts();

  QLineEdit* edtRepCount;
  QCheckBox* chbStopOnError;
  QLabel* lblDone;
  QLabel* lblErrors;
  QLabel* lblError;

  // Written by the worker, read by the display timer; the last failure's code and text
  // are read only once the loop has ended.
  std::atomic<std::int32_t> FDone{0};
  std::atomic<std::int32_t> FErrors{0};
  std::int32_t FTotal = 0;
  std::atomic<bool> FStopOnError{false};
  std::int32_t FLastResult = 0;
  QString FLastDescription;
  QRandomGenerator FRandom{QRandomGenerator::securelySeeded()};
  // Last: it stops and joins the loop before the counters above go.
  std::unique_ptr<PageLoop> FLoop;
};
