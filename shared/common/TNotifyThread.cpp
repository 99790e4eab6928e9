/*
 * Runs the callback on the worker thread; destruction raises the stop flag and joins.
 */
#include "TNotifyThread.h"

#include <utility>

TNotifyThread::TNotifyThread(Callback callback, QObject* parent)
    : QThread(parent), FCallback(std::move(callback)) {}

TNotifyThread::~TNotifyThread() {
  requestStop();
  wait();
}

void TNotifyThread::run() { FCallback(*this); }
