#pragma once

#include "PageWorker.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QPushButton;
class QTimer;
class TPage;

// The loop of a loop page ("Начать" … "Прервать"): a PageWorker running the loop, a
// display timer that shows the page's counters every 300 ms while it runs, the start
// button kept off and the stop button on while it runs, and, when it ends, the counters
// shown once more and the driver disconnected by an ordinary action. Leaving the page or
// closing its window stops the loop. Destroying it stops the loop and waits for it, so a
// page declares it after everything its loop uses.
class PageLoop : public QObject {
  Q_OBJECT

 public:
  // showFigures copies the page's counters into its labels.
  PageLoop(TPage& page, QPushButton& start, QPushButton& stop, std::function<void()> showFigures);

  // Starts the loop; called inside the start button's action. Throws FeroxError and
  // starts nothing when the driver is kept by another loop.
  void start(PageWorker::Loop loop);
  void stop();
  bool running() const;

 signals:
  // After the driver is disconnected: the page shows what the loop left (an error line);
  // a failure that escaped the loop is shown by the loop itself after this signal.
  void ended();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loopEnded(const QString& failure);
  void showRunning(bool running);

  TPage& FPage;
  QPushButton& FStart;
  QPushButton& FStop;
  std::function<void()> FShowFigures;
  QTimer* FDisplayTimer;
  std::unique_ptr<PageWorker> FWorker;  // made at the first start
};
