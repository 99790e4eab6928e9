#include "PageWorker.h"

#include "ErrorReporter.h"
#include "FeroxError.h"
#include "PageTexts.h"

#include <utility>

PageWorker::PageWorker(QString ownerCaption, QObject* parent)
    : QObject(parent), FOwnerCaption(std::move(ownerCaption)) {}

PageWorker::~PageWorker() { join(); }

void PageWorker::start(Loop loop) {
  if (running())
    throw FeroxError(PageTexts::translate(QStringLiteral("Тест на странице «%1» уже выполняется"))
                         .arg(FOwnerCaption));
  FThread.reset();
  FGate.emplace(FOwnerCaption);
  FFailure.clear();
  FRunning = true;
  FThread = std::make_unique<TNotifyThread>(
      [this, loop = std::move(loop)](TNotifyThread& thread) { runLoop(loop, thread); });
  // Emitted on the worker thread once the loop has returned; the context object queues
  // the report to this object's thread, and drops it if this object is gone by then. A
  // report of a thread freed meanwhile is stale.
  connect(FThread.get(), &QThread::finished, this, [this, thread = FThread.get()] {
    if (thread == FThread.get()) emit finished(FFailure);
  });
  FThread->start();
}

void PageWorker::runLoop(const Loop& loop, TNotifyThread& thread) {
  // Nothing may escape a thread's body; the failure travels with the end report.
  if (const auto failure = ErrorReporter::failureOf([&] { loop(thread); })) FFailure = *failure;
  FGate.reset();
  FRunning = false;
}

void PageWorker::stop() {
  if (FThread) FThread->requestStop();
}

void PageWorker::join() {
  if (!FThread) return;
  FThread->requestStop();
  FThread->wait();
}

bool PageWorker::running() const { return FRunning; }
