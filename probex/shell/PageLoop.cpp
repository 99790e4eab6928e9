#include "PageLoop.h"

#include "ErrorReporter.h"
#include "TDriver.h"
#include "TPage.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

constexpr int DisplayIntervalMs = 300;

}  // namespace

PageLoop::PageLoop(TPage& page, QPushButton& start, QPushButton& stop,
                   std::function<void()> showFigures)
    : FPage(page),
      FStart(start),
      FStop(stop),
      FShowFigures(std::move(showFigures)),
      FDisplayTimer(new QTimer(this)),
      FWorker(page.windowTitle()) {
  FDisplayTimer->setInterval(DisplayIntervalMs);
  connect(FDisplayTimer, &QTimer::timeout, this, [this] { FShowFigures(); });
  connect(&FWorker, &PageWorker::finished, this, &PageLoop::loopEnded);
  // Stopping only raises the flag: it is no driver action and is never refused.
  connect(&FStop, &QPushButton::clicked, this, &PageLoop::stop);
  page.installEventFilter(this);
  showRunning(false);
}

void PageLoop::start(PageWorker::Loop loop) {
  // The driver object is created on this thread, never on the worker.
  Driver();
  FWorker.start(std::move(loop));
  FShowFigures();
  showRunning(true);
  FDisplayTimer->start();
}

void PageLoop::stop() { FWorker.stop(); }

bool PageLoop::eventFilter(QObject* watched, QEvent* event) {
  // Hidden: the user went to another page or closed the window; nobody watches the loop.
  if (watched == &FPage && event->type() == QEvent::Hide && FWorker.running()) stop();
  return QObject::eventFilter(watched, event);
}

void PageLoop::loopEnded(const QString& failure) {
  FDisplayTimer->stop();
  showRunning(false);
  FPage.run([] { Driver().Disconnect(); });
  FShowFigures();
  emit ended();
  if (!failure.isEmpty()) ErrorReporter::show(&FPage, failure);
}

void PageLoop::showRunning(bool running) {
  FPage.keepButtonDisabled(FStart, running);
  FPage.keepButtonDisabled(FStop, !running);
}
