#pragma once

#include "PaymentProtocol.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;
template <typename T>
class QFuture;

// A simulated payment processing service on HTTP: payments by QR code (dynamic, or on a
// cash-register link), their statuses, cancels and refunds, and cash-register links.
// A payment goes 1 → 2 → 3 → 4 one step per status query (or to 5 when the simulation
// says the payments fail). Failures and delays are settable, from the program's options
// or at run time through POST /simulation, so every answer of a real service can be
// rehearsed without an account.
class PaymentService : public QObject {
 public:
  struct Simulation {
    int failStatus = 500;   // the HTTP status of a simulated failure
    int failCount = 0;      // so many next requests fail
    int delayMs = 0;        // every answer waits so long
    int outcome = int(payment_protocol::PayStatus::Succeeded);  // where payments end: 4 or 5
  };

  // An empty device key accepts any caller.
  explicit PaymentService(QString deviceKey = {}, QObject* parent = nullptr);
  ~PaymentService() override;

  // The port listened on (0 picks a free one); nothing on failure.
  std::optional<quint16> listen(const QHostAddress& address, quint16 port);

  void setSimulation(const Simulation& simulation);
  Simulation simulation() const;

  // The reason a simulation body was refused; empty when it was taken.
  QString applySimulation(const QByteArray& body);

 private:
  struct Record {
    payment_protocol::Payment payment;
    std::int64_t amountKopecks = 0;
    std::int64_t refundedKopecks = 0;
  };
  struct Reply {
    int httpStatus = 200;
    QByteArray body;
  };

  void addRoutes();
  QFuture<QHttpServerResponse> answer(const QHttpServerRequest& request,
                                      Reply (PaymentService::*handle)(const QString&,
                                                                       const QByteArray&),
                                      const QString& id = {});
  Reply create(const QString&, const QByteArray& body);
  Reply status(const QString& id, const QByteArray&);
  Reply cancel(const QString& id, const QByteArray&);
  Reply refund(const QString& id, const QByteArray& body);
  Reply createCode(const QString&, const QByteArray&);
  Reply simulate(const QString&, const QByteArray& body);
  Reply paymentReply(const Record& record) const;
  Record* find(const QString& id);

  QString deviceKey_;
  std::unique_ptr<QHttpServer> server_;
  mutable std::mutex mutex_;  // the simulation is set from the tests' thread too
  Simulation simulation_;
  std::map<QString, Record> payments_;
  int nextNumber_ = 1;
};
