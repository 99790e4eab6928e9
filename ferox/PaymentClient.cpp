/*
 * Carries out the payment methods in the header. Each public function checks its inputs in the
 * properties, builds a request with paymentRequest or refundRequest, sends it through exchange,
 * and passes the HTTP answer to conclude. conclude stores the raw body and sorts the outcome into
 * no answer, refusal, unreadable answer or success; only on success does a callback copy the
 * parsed fields into the properties. getPayStatus, cancel and refund put the server payment ID
 * into the URL path, so a payment must be created, or its ID set, before those calls.
 */
#include "PaymentClient.h"

#include "PaymentProtocol.h"
#include "ResultCodes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace payment_client {
namespace {

using namespace payment_protocol;

// A status of 0 with a failure text covers every case where no HTTP status came back, including an
// address that could not be used.
struct HttpAnswer {
  int status = 0;  // 0: no answer came
  QByteArray body;
  QString failure;
};

// Sends one request and blocks in a local event loop until the reply ends or the transfer timeout
// fires. A timeout or network error leaves no HTTP status attribute, which toInt turns into 0.
HttpAnswer exchange(const Settings& settings, const QByteArray& verb, const QString& path,
                    const QByteArray& body = {}) {
  // Without an application object no event loop could deliver the reply, so the call ends at once
  // as no answer.
  if (!QCoreApplication::instance()) return {0, {}, QStringLiteral("нет цикла событий Qt")};
  const QUrl url(settings.address.trimmed() + path);
  if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
    return {0, {}, QStringLiteral("неверный адрес сервиса оплаты \"%1\"").arg(settings.address)};
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  request.setRawHeader(DeviceKeyHeader, settings.deviceKey.toUtf8());
  request.setTransferTimeout(settings.timeoutMs);
  QNetworkReply* reply = manager.sendCustomRequest(request, verb, body);
  QEventLoop loop;
  // The loop is connected before the finished check, so a reply that ends between the two still
  // quits it. A reply that has already finished is not waited for, since its finished signal would
  // not come again.
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A click meanwhile must not start another call on this control.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  HttpAnswer answer;
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // At most one byte past MaxBodySize is read; conclude keeps only MaxBodySize of it for display,
  // while the readers get all of it.
  answer.body = reply->read(MaxBodySize + 1);
  // Status 0 also covers a reply that carried no HTTP status; the message names the trimmed
  // address and Qt's error text.
  if (answer.status == 0)
    answer.failure = QStringLiteral(
                         "сервис оплаты %1 не ответил (%2). Проверьте адрес сервиса в "
                         "настройках драйвера (\"Доп. параметры - Tillo\") и что "
                         "сервис запущен")
                         .arg(settings.address.trimmed(), reply->errorString());
  reply->deleteLater();
  return answer;
}

// Joins PaymentsPath, a slash, the server payment ID and suffix. The ID is percent-encoded, so a
// slash or question mark inside it stays within its own path segment instead of splitting the path
// or starting a query.
QString paymentPath(const PropertyBag& properties, const char* suffix = "") {
  return QStringLiteral("%1/%2%3")
      .arg(QLatin1String(PaymentsPath),
           QString::fromLatin1(QUrl::toPercentEncoding(properties.TilloServerPaymentID())),
           QLatin1String(suffix));
}

// The amount in whole kopecks; a zero, negative or finer amount is no payment.
std::optional<std::int64_t> kopecksOf(const PropertyBag& properties, QString& reason) {
  const std::int64_t scaled = properties.Summ1().scaled();
  constexpr std::int64_t scaledPerKopeck = Currency::Scale / 100;
  // For example, 12.34 is an exact multiple of scaledPerKopeck and gives 1234 kopecks. 12.345
  // leaves half of scaledPerKopeck as a remainder and is refused, as are 0 and any negative sum.
  if (scaled <= 0 || scaled % scaledPerKopeck != 0) {
    reason = QStringLiteral("сумма должна быть положительной, в целых копейках");
    return std::nullopt;
  }
  return scaled / scaledPerKopeck;
}

// The common end of every request: the raw answer shown, a failure told apart from a
// refusal and from an answer that cannot be read.
template <typename Answer, typename Apply>
std::int32_t conclude(PropertyBag& properties, const HttpAnswer& http, QString& reason,
                      Answer (*read)(int, const QByteArray&), Apply apply) {
  // The raw answer is stored before any branch, so it replaces an earlier one even when no answer
  // came and the body is empty.
  properties.setTilloProcessingResponse(QString::fromUtf8(http.body.left(MaxBodySize)));
  if (http.status == 0) {
    reason = http.failure;
    return result::PaymentServiceUnavailable;
  }
  // The readers return a variant whose first alternative is the success value. Refusal and
  // Malformed are checked in turn, and anything else is taken as that first alternative.
  const Answer answer = read(http.status, http.body);
  if (const auto* refusal = std::get_if<Refusal>(&answer)) {
    reason = refusal->message;
    return result::PaymentServiceRefused;
  }
  if (const auto* malformed = std::get_if<Malformed>(&answer)) {
    reason = malformed->reason;
    return result::PaymentServiceBadAnswer;
  }
  apply(std::get<0>(answer));
  return result::Ok;
}

std::int32_t paymentCall(PropertyBag& properties, const HttpAnswer& http, QString& reason) {
  // Copies the payment state from a successful answer. BarCode is replaced only when the answer
  // carries a QR payload, so a status answer without one keeps the code from creation.
  return conclude(properties, http, reason, &readPaymentAnswer, [&](const Payment& payment) {
    properties.setTilloServerPaymentID(payment.serverPaymentId);
    properties.setTilloClientPaymentID(payment.clientPaymentId);
    properties.setTilloPayStatus(payment.status);
    properties.setTilloIsStatusFinal(payment.isFinal);
    if (!payment.qrPayload.isEmpty()) properties.setBarCode(payment.qrPayload);
  });
}

// Guards the calls that address an existing payment: without a server payment ID they fail with
// InvalidParameters before any request is sent.
bool hasPayment(const PropertyBag& properties, QString& reason) {
  if (!properties.TilloServerPaymentID().isEmpty()) return true;
  reason = QStringLiteral("не задан ID платежа на сервере");
  return false;
}

// The amount is checked before anything is sent. Each call draws a new UUID as the client payment
// ID, so two calls send two different IDs. An empty cashRegisterCode is passed to paymentRequest
// as is.
std::int32_t newPayment(PropertyBag& properties, const Settings& settings, QString& reason,
                        const QString& cashRegisterCode) {
  const auto kopecks = kopecksOf(properties, reason);
  if (!kopecks) return result::InvalidParameters;
  const QString clientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return paymentCall(properties,
                     exchange(settings, "POST", QLatin1String(PaymentsPath),
                              paymentRequest(*kopecks, clientId, cashRegisterCode)),
                     reason);
}

}  // namespace

std::int32_t createPayData(PropertyBag& properties, const Settings& settings, QString& reason) {
  return newPayment(properties, settings, reason, {});
}

std::int32_t createPayDataByCode(PropertyBag& properties, const Settings& settings,
                                 QString& reason) {
  // The code is trimmed and must not be empty; createCashRegisterCode is the call that stores one
  // there.
  const QString code = properties.TilloCashRegisterCode().trimmed();
  if (code.isEmpty()) {
    reason = QStringLiteral("не задана кассовая ссылка");
    return result::InvalidParameters;
  }
  return newPayment(properties, settings, reason, code);
}

std::int32_t getPayStatus(PropertyBag& properties, const Settings& settings, QString& reason) {
  if (!hasPayment(properties, reason)) return result::InvalidParameters;
  return paymentCall(properties, exchange(settings, "GET", paymentPath(properties)), reason);
}

std::int32_t cancel(PropertyBag& properties, const Settings& settings, QString& reason) {
  if (!hasPayment(properties, reason)) return result::InvalidParameters;
  // The body is an empty JSON object. The answer is read like any payment answer, so the status
  // and final flag it reports replace those in the properties.
  return paymentCall(properties,
                     exchange(settings, "POST", paymentPath(properties, CancelSuffix), "{}"),
                     reason);
}

std::int32_t refund(PropertyBag& properties, const Settings& settings, QString& reason) {
  if (!hasPayment(properties, reason)) return result::InvalidParameters;
  // Summ1 is the amount to refund, under the same whole-kopeck rule as a new payment.
  const auto kopecks = kopecksOf(properties, reason);
  if (!kopecks) return result::InvalidParameters;
  return paymentCall(properties,
                     exchange(settings, "POST", paymentPath(properties, RefundSuffix),
                              refundRequest(*kopecks)),
                     reason);
}

std::int32_t createCashRegisterCode(PropertyBag& properties, const Settings& settings,
                                    QString& reason) {
  // Success sets only TilloCashRegisterCode; the payment properties stay as they were.
  return conclude(properties,
                  exchange(settings, "POST", QLatin1String(CashRegisterCodesPath), "{}"), reason,
                  &readCashRegisterCodeAnswer,
                  [&](const QString& code) { properties.setTilloCashRegisterCode(code); });
}

}  // namespace payment_client
