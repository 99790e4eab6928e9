#pragma once

#include "TPage.h"

#include <atomic>
#include <cstdint>
#include <memory>

class PageLoop;
class QCheckBox;
class QLabel;
class QLineEdit;
class TFerox;
class TNotifyThread;
struct LoopStatistics;

// "Проверка связи": a status-request loop on a worker thread that measures the exchange
// speed and the share of failed requests, and a print timing test.
class TfmConnectionTest : public TPage {
  Q_OBJECT

 public:
  explicit TfmConnectionTest(QWidget* parent = nullptr);
  ~TfmConnectionTest() override;

 private:
  // The request each repetition sends, chosen when the loop starts.
  using Request = std::int32_t (TFerox::*)();

  void startLoop();
  void statusLoop(TNotifyThread& thread, Request request);
  void showRunning(bool running);
  LoopStatistics statistics() const;
  void showStatistics();
  void printTimingTest();

  QCheckBox* chbStopOnError;
  QCheckBox* chbFNConnection;
  QCheckBox* chbShortRequest;
  QLabel* lblRepCount;
  QLabel* lblErrCount;
  QLabel* lblSpeed;
  QLabel* lblErrPercent;
  QLabel* lblTestTime;
  QLabel* lblCommandTime;
  QLineEdit* edtPrintTime;

  // Written by the worker, read by the display timer.
  std::atomic<std::uint32_t> FRepetitions{0};
  std::atomic<std::uint32_t> FErrors{0};
  std::atomic<std::uint32_t> FElapsedMs{0};
  std::atomic<bool> FStopOnError{false};
  std::uint32_t FStartTick = 0;
  // Last: it stops and joins the loop before the counters above go.
  std::unique_ptr<PageLoop> FLoop;
};
