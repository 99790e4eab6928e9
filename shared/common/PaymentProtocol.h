#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <variant>

// The JSON exchange between the control's payment client and the payment processing
// service (docs/tools.md describes the requests). Both sides build and read the bodies
// here, so the field names are written once.
namespace payment_protocol {

// Payment statuses as the service reports them.
enum class PayStatus : int {
  New = 1,
  Created = 2,
  InProgress = 3,
  Succeeded = 4,
  Failed = 5,
  Cancelled = 6,
  PartlyRefunded = 7,
  Refunded = 8,
  Refunding = 9,
};
constexpr int FirstStatus = 1;
constexpr int LastStatus = 9;

// Requests.
inline constexpr char DeviceKeyHeader[] = "X-Device-Key";
inline constexpr char PaymentsPath[] = "/payments";
inline constexpr char CashRegisterCodesPath[] = "/cash-register-codes";
inline constexpr char CancelSuffix[] = "/cancel";
inline constexpr char RefundSuffix[] = "/refund";

// Body of a new payment; a payment on a cash-register link carries the link too.
QByteArray paymentRequest(std::int64_t amountKopecks, const QString& clientPaymentId,
                          const QString& cashRegisterCode = {});
QByteArray refundRequest(std::int64_t amountKopecks);

// What a request asks, as the service reads it.
struct PaymentRequest {
  std::int64_t amountKopecks = 0;
  QString clientPaymentId;
  QString cashRegisterCode;  // empty: a dynamic payment with a QR code of its own
};
// A malformed body gives the reason it was refused.
std::variant<PaymentRequest, QString> readPaymentRequest(const QByteArray& body);
std::variant<std::int64_t, QString> readRefundRequest(const QByteArray& body);

// Answers.
struct Payment {
  QString serverPaymentId;
  QString clientPaymentId;
  int status = 0;
  bool isFinal = false;
  QString qrPayload;  // only for a dynamic payment
};
QByteArray paymentAnswer(const Payment& payment);
QByteArray cashRegisterCodeAnswer(const QString& code);
QByteArray errorAnswer(const QString& message);

// A status the service will not change any more.
bool isFinal(int status);

// The client's reading of an answer: the decoded value, or a refusal by the service (an
// HTTP error status with its message), or an answer that cannot be read.
struct Refusal {
  QString message;
};
struct Malformed {
  QString reason;
};
using PaymentAnswer = std::variant<Payment, Refusal, Malformed>;
using CodeAnswer = std::variant<QString, Refusal, Malformed>;
PaymentAnswer readPaymentAnswer(int httpStatus, const QByteArray& body);
CodeAnswer readCashRegisterCodeAnswer(int httpStatus, const QByteArray& body);

// No answer of the service comes near this size; a larger body is refused unread.
constexpr qsizetype MaxBodySize = 64 * 1024;

}  // namespace payment_protocol
