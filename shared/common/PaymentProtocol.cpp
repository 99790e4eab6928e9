/*
 * Writes and reads the JSON bodies of a payment service's HTTP exchange: requests to create a
 * payment or a refund, and answers carrying a payment, a cash register code or an error. Every
 * reader goes through objectOf, which limits the size and requires a JSON object. Each field is
 * then checked with textOf or wholeNumberOf, which store the failure reason in one shared string.
 * Answer readers first split on the HTTP status: a non-2xx status becomes a Refusal, and a 2xx
 * body that does not read becomes Malformed.
 */
#include "PaymentProtocol.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>
#include <optional>

namespace payment_protocol {
namespace {

const QString AmountKey = QStringLiteral("amount");
const QString ClientIdKey = QStringLiteral("clientPaymentId");
const QString ServerIdKey = QStringLiteral("serverPaymentId");
const QString CodeKey = QStringLiteral("cashRegisterCode");
const QString StatusKey = QStringLiteral("status");
const QString FinalKey = QStringLiteral("final");
const QString QrKey = QStringLiteral("qrPayload");
const QString ErrorKey = QStringLiteral("error");

// Identifiers and links are short; a QR payload is a link with a few parameters.
constexpr qsizetype MaxIdLength = 128;
constexpr qsizetype MaxPayloadLength = 2048;
// Amounts are whole kopecks and stay exact in a JSON number (a double).
constexpr std::int64_t MaxAmountKopecks = std::int64_t(1) << 52;

QByteArray compact(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::variant<QJsonObject, QString> objectOf(const QByteArray& body) {
  // The size limit is checked before parsing.
  if (body.size() > MaxBodySize) return QStringLiteral("ответ длиннее %1 байт").arg(MaxBodySize);
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError)
    return QStringLiteral("не JSON: %1").arg(error.errorString());
  if (!document.isObject()) return QStringLiteral("ожидался JSON-объект");
  return document.object();
}

// A text field: absent reads as empty when optional; any other type, or a text longer
// than the limit, is refused.
std::optional<QString> textOf(const QJsonObject& object, const QString& key, qsizetype limit,
                              bool required, QString& reason) {
  const QJsonValue value = object.value(key);
  // Only an absent optional field reads as empty. Null, a number or any other non-text value is
  // refused, and so is an empty required text.
  if (value.isUndefined() && !required) return QString();
  if (!value.isString() || value.toString().size() > limit || (required && value.toString().isEmpty())) {
    reason = QStringLiteral("поле \"%1\" отсутствует или неверно").arg(key);
    return std::nullopt;
  }
  return value.toString();
}

std::optional<std::int64_t> wholeNumberOf(const QJsonObject& object, const QString& key,
                                          std::int64_t minimum, std::int64_t maximum,
                                          QString& reason) {
  const QJsonValue value = object.value(key);
  const double number = value.toDouble(std::nan(""));
  if (!value.isDouble() || !std::isfinite(number) || number != std::floor(number) ||
      number < double(minimum) || number > double(maximum)) {
    reason = QStringLiteral("поле \"%1\" отсутствует или вне диапазона").arg(key);
    return std::nullopt;
  }
  return std::int64_t(number);
}

// The message of an HTTP error answer, or the status alone when its body says nothing.
Refusal refusalOf(int httpStatus, const QByteArray& body) {
  // Uses the body's error text when it is a non-empty string within the payload limit; otherwise a
  // status of 503, for example, gives "HTTP 503".
  const auto object = objectOf(body);
  QString reason;
  if (const auto* fields = std::get_if<QJsonObject>(&object))
    if (const auto message = textOf(*fields, ErrorKey, MaxPayloadLength, true, reason))
      return {*message};
  return {QStringLiteral("HTTP %1").arg(httpStatus)};
}

// Any 2xx status counts as success.
bool succeeded(int httpStatus) { return httpStatus >= 200 && httpStatus < 300; }

}  // namespace

// Only Failed, Cancelled and Refunded end a payment; the default branch makes every other value
// not final.
bool isFinal(int status) {
  switch (PayStatus(status)) {
    case PayStatus::Failed:
    case PayStatus::Cancelled:
    case PayStatus::Refunded:
      return true;
    default:
      return false;
  }
}

QByteArray paymentRequest(std::int64_t amountKopecks, const QString& clientPaymentId,
                          const QString& cashRegisterCode) {
  // Amounts travel as JSON numbers. An empty register code is left out, and readPaymentRequest
  // reads its absence back as empty.
  QJsonObject object{{AmountKey, double(amountKopecks)}, {ClientIdKey, clientPaymentId}};
  if (!cashRegisterCode.isEmpty()) object.insert(CodeKey, cashRegisterCode);
  return compact(object);
}

QByteArray refundRequest(std::int64_t amountKopecks) {
  return compact({{AmountKey, double(amountKopecks)}});
}

std::variant<PaymentRequest, QString> readPaymentRequest(const QByteArray& body) {
  const auto object = objectOf(body);
  if (const auto* error = std::get_if<QString>(&object)) return *error;
  const QJsonObject& fields = std::get<QJsonObject>(object);
  QString reason;
  // All fields are read before any is tested, and each failure overwrites reason, so the reason
  // returned is that of the last failing field.
  const auto amount = wholeNumberOf(fields, AmountKey, 1, MaxAmountKopecks, reason);
  const auto clientId = textOf(fields, ClientIdKey, MaxIdLength, true, reason);
  const auto code = textOf(fields, CodeKey, MaxPayloadLength, false, reason);
  if (!amount || !clientId || !code) return reason;
  return PaymentRequest{*amount, *clientId, *code};
}

std::variant<std::int64_t, QString> readRefundRequest(const QByteArray& body) {
  const auto object = objectOf(body);
  if (const auto* error = std::get_if<QString>(&object)) return *error;
  QString reason;
  const auto amount =
      wholeNumberOf(std::get<QJsonObject>(object), AmountKey, 1, MaxAmountKopecks, reason);
  if (!amount) return reason;
  return *amount;
}

QByteArray paymentAnswer(const Payment& payment) {
  QJsonObject object{{ServerIdKey, payment.serverPaymentId},
                     {ClientIdKey, payment.clientPaymentId},
                     {StatusKey, payment.status},
                     {FinalKey, payment.isFinal}};
  // An empty QR payload is left out; readPaymentAnswer reads its absence as empty.
  if (!payment.qrPayload.isEmpty()) object.insert(QrKey, payment.qrPayload);
  return compact(object);
}

QByteArray cashRegisterCodeAnswer(const QString& code) { return compact({{CodeKey, code}}); }

QByteArray errorAnswer(const QString& message) { return compact({{ErrorKey, message}}); }

PaymentAnswer readPaymentAnswer(int httpStatus, const QByteArray& body) {
  // The status is judged before the body; on an error status the body only supplies the refusal
  // message.
  if (!succeeded(httpStatus)) return refusalOf(httpStatus, body);
  const auto object = objectOf(body);
  if (const auto* error = std::get_if<QString>(&object)) return Malformed{*error};
  const QJsonObject& fields = std::get<QJsonObject>(object);
  QString reason;
  const auto serverId = textOf(fields, ServerIdKey, MaxIdLength, true, reason);
  const auto clientId = textOf(fields, ClientIdKey, MaxIdLength, false, reason);
  const auto status = wholeNumberOf(fields, StatusKey, FirstStatus, LastStatus, reason);
  const auto qr = textOf(fields, QrKey, MaxPayloadLength, false, reason);
  // final is checked separately as a boolean. Its reason is set last, so it is the one reported
  // when several fields fail.
  const QJsonValue final = fields.value(FinalKey);
  if (!final.isBool()) reason = QStringLiteral("поле \"%1\" отсутствует или неверно").arg(FinalKey);
  if (!serverId || !clientId || !status || !qr || !final.isBool()) return Malformed{reason};
  return Payment{*serverId, *clientId, int(*status), final.toBool(), *qr};
}

CodeAnswer readCashRegisterCodeAnswer(int httpStatus, const QByteArray& body) {
  if (!succeeded(httpStatus)) return refusalOf(httpStatus, body);
  const auto object = objectOf(body);
  if (const auto* error = std::get_if<QString>(&object)) return Malformed{*error};
  QString reason;
  // The code is required and must not be empty.
  const auto code = textOf(std::get<QJsonObject>(object), CodeKey, MaxPayloadLength, true, reason);
  if (!code) return Malformed{reason};
  return *code;
}

}  // namespace payment_protocol
