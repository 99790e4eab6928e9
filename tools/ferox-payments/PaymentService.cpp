/*
 * Simulates a payment service over HTTP. addRoutes maps each path to a handler, and answer runs
 * every request through the device-key check and the simulated failures before its handler, then
 * returns a future that waits out the simulated delay on a pool thread. The handlers keep payments
 * in payments_ under ids built from nextNumber_, move a payment's status on at each status query
 * and allow cancels and refunds only at the right statuses. The simulation settings sit under
 * mutex_ and are read through simulation() and replaced through setSimulation().
 */
#include "PaymentService.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUuid>
#include <QtConcurrent>

namespace {

using namespace payment_protocol;

constexpr int Ok = 200;
constexpr int BadRequest = 400;
constexpr int Unauthorized = 401;
constexpr int NotFound = 404;
constexpr int Conflict = 409;
// Ten minutes, the longest simulated delay POST /simulation accepts.
constexpr int MaxDelayMs = 600000;

// The QR payload of a dynamic payment: a link naming the payment and its amount.
QString qrPayloadOf(const QString& id, std::int64_t kopecks) {
  // For example, id P00000001 with 12345 kopecks gives ".../P00000001?sum=12345&cur=RUB"; the sum
  // is in kopecks.
  return QStringLiteral("https://qr.payments.test/%1?sum=%2&cur=RUB").arg(id).arg(kopecks);
}

bool inRange(const QJsonValue& value, int minimum, int maximum) {
  // True only for a JSON number with a whole value inside minimum..maximum; a string, a bool or
  // 2.5 fails, the last because toInt does not give back the same value.
  return value.isDouble() && value.toDouble() == double(value.toInt()) &&
         value.toInt() >= minimum && value.toInt() <= maximum;
}

}  // namespace

PaymentService::PaymentService(QString deviceKey, QObject* parent)
    : QObject(parent), deviceKey_(std::move(deviceKey)), server_(std::make_unique<QHttpServer>()) {
  addRoutes();
}

PaymentService::~PaymentService() = default;

std::optional<quint16> PaymentService::listen(const QHostAddress& address, quint16 port) {
  const quint16 bound = server_->listen(address, port);
  // QHttpServer::listen returns 0 when it cannot bind, otherwise the bound port, which for port 0
  // is the one the system picked.
  if (bound == 0) return std::nullopt;
  return bound;
}

void PaymentService::setSimulation(const Simulation& simulation) {
  // Whole Simulation values are copied under the lock, so a reader never sees one half-written by
  // another thread.
  std::lock_guard lock(mutex_);
  simulation_ = simulation;
}

PaymentService::Simulation PaymentService::simulation() const {
  std::lock_guard lock(mutex_);
  return simulation_;
}

void PaymentService::addRoutes() {
  using Method = QHttpServerRequest::Method;
  // Each route hands answer its handler as a member pointer, plus the id taken from <arg> where
  // the path has one.
  server_->route(PaymentsPath, Method::Post, [this](const QHttpServerRequest& request) {
    return answer(request, &PaymentService::create);
  });
  server_->route(QStringLiteral("%1/<arg>").arg(QLatin1String(PaymentsPath)), Method::Get,
                 [this](const QString& id, const QHttpServerRequest& request) {
                   return answer(request, &PaymentService::status, id);
                 });
  server_->route(QStringLiteral("%1/<arg>%2").arg(QLatin1String(PaymentsPath), QLatin1String(CancelSuffix)), Method::Post,
                 [this](const QString& id, const QHttpServerRequest& request) {
                   return answer(request, &PaymentService::cancel, id);
                 });
  server_->route(QStringLiteral("%1/<arg>%2").arg(QLatin1String(PaymentsPath), QLatin1String(RefundSuffix)), Method::Post,
                 [this](const QString& id, const QHttpServerRequest& request) {
                   return answer(request, &PaymentService::refund, id);
                 });
  server_->route(CashRegisterCodesPath, Method::Post, [this](const QHttpServerRequest& request) {
    return answer(request, &PaymentService::createCode);
  });
  // The simulation route still needs the device key, but answer exempts it from simulated failures
  // and delays.
  server_->route("/simulation", Method::Post, [this](const QHttpServerRequest& request) {
    return answer(request, &PaymentService::simulate);
  });
}

// The state changes at once, in order; only the answer waits out the simulated delay, on
// a thread of the pool, so a slow answer does not hold up the service.
QFuture<QHttpServerResponse> PaymentService::answer(
    const QHttpServerRequest& request,
    Reply (PaymentService::*handle)(const QString&, const QByteArray&), const QString& id) {
  Reply reply;
  // One snapshot serves the whole request, so a change made meanwhile cannot mix old and new
  // settings.
  const Simulation now = simulation();
  const bool simulationRequest = handle == &PaymentService::simulate;
  // The key is checked first: a wrong key uses up no simulated failure and changes no payment.
  if (!deviceKey_.isEmpty() && request.value(DeviceKeyHeader) != deviceKey_.toUtf8()) {
    reply = {Unauthorized, errorAnswer(QStringLiteral("неверный ключ устройства"))};
  } else if (!simulationRequest && now.failCount > 0) {
    Simulation rest = now;
    --rest.failCount;
    setSimulation(rest);
    reply = {now.failStatus, errorAnswer(QStringLiteral("имитация отказа сервиса"))};
  } else {
    // The handler runs here on the calling thread, so state changes in the order requests arrive;
    // only the answer is deferred.
    reply = (this->*handle)(id, request.body());
  }
  const int delayMs = simulationRequest ? 0 : now.delayMs;
  // The task gets its own copy of reply, since it runs after this call returns.
  return QtConcurrent::run([reply, delayMs] {
    if (delayMs > 0) QThread::msleep(unsigned(delayMs));
    return QHttpServerResponse("application/json", reply.body,
                               QHttpServerResponse::StatusCode(reply.httpStatus));
  });
}

PaymentService::Record* PaymentService::find(const QString& id) {
  const auto found = payments_.find(id);
  return found == payments_.end() ? nullptr : &found->second;
}

PaymentService::Reply PaymentService::paymentReply(const Record& record) const {
  return {Ok, paymentAnswer(record.payment)};
}

PaymentService::Reply PaymentService::create(const QString&, const QByteArray& body) {
  const auto request = readPaymentRequest(body);
  if (const auto* error = std::get_if<QString>(&request)) return {BadRequest, errorAnswer(*error)};
  const PaymentRequest& asked = std::get<PaymentRequest>(request);
  // The counter is zero-padded to eight digits, as in P00000001, and only grows, so each created
  // payment gets a new id.
  const QString id = QStringLiteral("P%1").arg(nextNumber_++, 8, 10, QLatin1Char('0'));
  Record record;
  record.amountKopecks = asked.amountKopecks;
  // A payment on a cash-register code gets an empty payload; only a dynamic one gets its own link.
  record.payment = {id, asked.clientPaymentId, int(PayStatus::New), false,
                    asked.cashRegisterCode.isEmpty() ? qrPayloadOf(id, asked.amountKopecks)
                                                     : QString()};
  // The record is stored in payments_ and the reply is built from the stored copy.
  return paymentReply(payments_[id] = record);
}

// Each query moves a payment in progress one step on, until it ends as the simulation says.
PaymentService::Reply PaymentService::status(const QString& id, const QByteArray&) {
  Record* record = find(id);
  if (!record) return {NotFound, errorAnswer(QStringLiteral("платёж %1 не найден").arg(id))};
  // A reference, so the step taken stays in the record for the next query.
  int& status = record->payment.status;
  // Statuses before InProgress move one step per query, the query that finds InProgress sets the
  // simulation's outcome, and any later status stays as it is.
  if (status < int(PayStatus::InProgress))
    ++status;
  else if (status == int(PayStatus::InProgress))
    status = simulation().outcome;
  record->payment.isFinal = isFinal(status);
  return paymentReply(*record);
}

PaymentService::Reply PaymentService::cancel(const QString& id, const QByteArray&) {
  Record* record = find(id);
  if (!record) return {NotFound, errorAnswer(QStringLiteral("платёж %1 не найден").arg(id))};
  // Only a payment not yet past InProgress can be cancelled; one past it gets 409 and stays
  // unchanged.
  if (record->payment.status > int(PayStatus::InProgress))
    return {Conflict, errorAnswer(QStringLiteral("платёж %1 уже завершён и не отменяется").arg(id))};
  record->payment.status = int(PayStatus::Cancelled);
  record->payment.isFinal = true;
  return paymentReply(*record);
}

PaymentService::Reply PaymentService::refund(const QString& id, const QByteArray& body) {
  Record* record = find(id);
  if (!record) return {NotFound, errorAnswer(QStringLiteral("платёж %1 не найден").arg(id))};
  // The body is checked before the status, so a malformed body gets 400 even when the payment is
  // unpaid.
  const auto request = readRefundRequest(body);
  if (const auto* error = std::get_if<QString>(&request)) return {BadRequest, errorAnswer(*error)};
  const int status = record->payment.status;
  if (status != int(PayStatus::Succeeded) && status != int(PayStatus::PartlyRefunded))
    return {Conflict, errorAnswer(QStringLiteral("платёж %1 не оплачен: возврат невозможен").arg(id))};
  const std::int64_t amount = std::get<std::int64_t>(request);
  // For example, 10000 paid with 3000 refunded leaves 7000: a refund of 7000 ends as Refunded,
  // 2000 leaves PartlyRefunded with 5000 refunded, and 8000 is refused with 409.
  const std::int64_t left = record->amountKopecks - record->refundedKopecks;
  if (amount > left)
    return {Conflict, errorAnswer(QStringLiteral("сумма возврата больше остатка платежа (%1 коп.)")
                                      .arg(left))};
  record->refundedKopecks += amount;
  record->payment.status =
      int(amount == left ? PayStatus::Refunded : PayStatus::PartlyRefunded);
  record->payment.isFinal = isFinal(record->payment.status);
  return paymentReply(*record);
}

PaymentService::Reply PaymentService::createCode(const QString&, const QByteArray&) {
  // The code is 16 upper-case hex digits taken from a fresh UUID; nothing is stored, so it is not
  // looked up later.
  const QString code = QStringLiteral("https://qr.payments.test/link/%1")
                           .arg(QUuid::createUuid().toString(QUuid::Id128).left(16).toUpper());
  return {Ok, cashRegisterCodeAnswer(code)};
}

PaymentService::Reply PaymentService::simulate(const QString&, const QByteArray& body) {
  const QString refused = applySimulation(body);
  if (!refused.isEmpty()) return {BadRequest, errorAnswer(refused)};
  return {Ok, "{}"};
}

// {"failStatus": 500, "failCount": 1, "delayMs": 0, "outcome": 4}; every key optional.
QString PaymentService::applySimulation(const QByteArray& body) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  // A body over MaxBodySize is refused even if it parses.
  if (body.size() > MaxBodySize || !document.isObject())
    return QStringLiteral("ожидался JSON-объект настроек имитации");
  const QJsonObject fields = document.object();
  // Starts from the current settings, so keys left out keep their values.
  Simulation next = simulation();
  struct Setting {
    const char* key;
    int* target;
    int minimum;
    int maximum;
  };
  // Each key's range, both ends included; outcome may only be one of the two statuses a payment
  // can end in.
  const Setting settings[] = {{"failStatus", &next.failStatus, 400, 599},
                              {"failCount", &next.failCount, 0, 1000000},
                              {"delayMs", &next.delayMs, 0, MaxDelayMs},
                              {"outcome", &next.outcome, int(PayStatus::Succeeded),
                               int(PayStatus::Failed)}};
  for (const Setting& setting : settings) {
    const QJsonValue value = fields.value(QLatin1String(setting.key));
    if (value.isUndefined()) continue;
    // The first bad key refuses the whole body, and since next is applied only after the loop,
    // none of its keys take effect.
    if (!inRange(value, setting.minimum, setting.maximum))
      return QStringLiteral("\"%1\" должно быть целым от %2 до %3")
          .arg(QLatin1String(setting.key))
          .arg(setting.minimum)
          .arg(setting.maximum);
    *setting.target = value.toInt();
  }
  setSimulation(next);
  return {};
}
