#include "LocalPaymentService.h"

#include "PaymentService.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QThread>
#include <QUrl>

#include <map>
#include <memory>
#include <mutex>

namespace local_payment_service {
namespace {

// One service and the thread whose event loop serves it.
struct Running {
  QThread thread;
  QObject context;  // lives on the thread: the service is made and ended there
  PaymentService* service = nullptr;
};

std::mutex& lock() {
  static std::mutex mutex;
  return mutex;
}

// Never destroyed with the statics: a service still running then (a program that exits
// with its application object alive) must not take its thread down mid-loop.
std::map<quint16, std::unique_ptr<Running>>& services() {
  static auto* running = new std::map<quint16, std::unique_ptr<Running>>;
  return *running;
}

void stopAll() {
  std::lock_guard guard(lock());
  for (auto& [port, running] : services()) {
    QMetaObject::invokeMethod(
        &running->context, [&running = *running] { delete running.service; },
        Qt::BlockingQueuedConnection);
    running->thread.quit();
    running->thread.wait();
  }
  services().clear();
}

// Whether nothing listens at the port, asked without a service: a port taken (the
// user's own service, or another program's) is left to its owner.
bool portFree(quint16 port) {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, port);
}

std::unique_ptr<Running> start(quint16 port) {
  auto running = std::make_unique<Running>();
  running->context.moveToThread(&running->thread);
  running->thread.setObjectName(QStringLiteral("local-payment-service"));
  running->thread.start();
  bool listening = false;
  QMetaObject::invokeMethod(
      &running->context,
      [&running = *running, port, &listening] {
        running.service = new PaymentService();
        listening = running.service->listen(QHostAddress::LocalHost, port).has_value();
        if (!listening) {
          delete running.service;
          running.service = nullptr;
        }
      },
      Qt::BlockingQueuedConnection);
  if (listening) return running;
  running->thread.quit();
  running->thread.wait();
  return nullptr;
}

}  // namespace

bool isLocal(const QString& address) {
  const QUrl url(address.trimmed());
  if (!url.isValid() || url.port() <= 0) return false;
  const QString host = url.host();
  return host == u"localhost" || QHostAddress(host).isLoopback();
}

void ensureRunning(const QString& address) {
  if (!QCoreApplication::instance() || !isLocal(address)) return;
  const auto port = quint16(QUrl(address.trimmed()).port());
  std::lock_guard guard(lock());
  if (services().contains(port)) return;
  static const bool cleanupAdded = [] {
    qAddPostRoutine(stopAll);
    return true;
  }();
  Q_UNUSED(cleanupAdded);
  if (!portFree(port)) return;
  if (auto running = start(port)) services().emplace(port, std::move(running));
}

}  // namespace local_payment_service
