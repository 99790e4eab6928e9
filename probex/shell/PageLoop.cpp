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
      FDisplayTimer(new QTimer(this)) {
  FDisplayTimer->setInterval(DisplayIntervalMs);
  connect(FDisplayTimer, &QTimer::timeout, this, [this] { FShowFigures(); });
  // Stopping only raises the flag: it is no driver action and is never refused.
  connect(&FStop, &QPushButton::clicked, this, &PageLoop::stop);
  page.installEventFilter(this);
  showRunning(false);
}

void PageLoop::start(PageWorker::Loop loop) {
  // The driver object is created on this thread, never on the worker.
  Driver();
  if (!FWorker) {
    // Named after the page as it is captioned by now, for other pages' busy message.
    FWorker = std::make_unique<PageWorker>(FPage.windowTitle());
    connect(FWorker.get(), &PageWorker::finished, this, &PageLoop::loopEnded);
  }
  FWorker->start(std::move(loop));
  FShowFigures();
  showRunning(true);
  FDisplayTimer->start();
}

void PageLoop::stop() {
  if (FWorker) FWorker->stop();
}

bool PageLoop::running() const { return FWorker && FWorker->running(); }

bool PageLoop::eventFilter(QObject* watched, QEvent* event) {
  // Hidden: the user went to another page or closed the window; nobody watches the loop.
  if (watched == &FPage && event->type() == QEvent::Hide && running()) stop();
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
