/*
 * Checks the JSON payment protocol from both ends. readPaymentAnswer sorts an HTTP status and body
 * into Payment, Refusal or Malformed. Each request and answer writer is read back by its reader,
 * and isFinal is checked over the whole status range. Malformed answers are matched only on the
 * start of their reason, so its wording may go on after the field name.
 */
#include "PaymentProtocol.h"

#include <gtest/gtest.h>

namespace {

using namespace payment_protocol;

// What the client makes of an answer: the payment's identifier, a refusal's message, or
// the start of the reason an answer was not read.
struct AnswerCase {
  const char* what;
  int httpStatus;
  QByteArray body;
  QString payment;
  QString refusal;
  QString malformed;
};

TEST(PaymentProtocol, AnswersAreReadOrRefusedWithAReason) {
  // A status other than 200 is a refusal whose message is the body's error field or, with none,
  // "HTTP" and the status; a status of 200 with a body the reader cannot take, or one longer than
  // MaxBodySize, is malformed.
  const AnswerCase cases[] = {
      {"a payment", 200, R"({"serverPaymentId":"P1","clientPaymentId":"c","status":4,"final":false})", "P1", {}, {}},
      {"a refusal with its message", 409, R"({"error":"платёж уже завершён"})", {}, "платёж уже завершён", {}},
      {"a refusal with no message", 502, "<html>Bad Gateway</html>", {}, "HTTP 502", {}},
      {"not JSON", 200, "<html>", {}, {}, "не JSON"},
      {"an array", 200, "[1]", {}, {}, "ожидался JSON-объект"},
      {"no identifier", 200, R"({"status":1,"final":false})", {}, {}, "поле \"serverPaymentId\""},
      {"an unknown status", 200, R"({"serverPaymentId":"P1","status":10,"final":false})", {}, {}, "поле \"status\""},
      {"a fractional status", 200, R"({"serverPaymentId":"P1","status":1.5,"final":false})", {}, {}, "поле \"status\""},
      {"a status as text", 200, R"({"serverPaymentId":"P1","status":"4","final":false})", {}, {}, "поле \"status\""},
      {"no final flag", 200, R"({"serverPaymentId":"P1","status":4})", {}, {}, "поле \"final\""},
      {"a payload of the wrong type", 200, R"({"serverPaymentId":"P1","status":1,"final":false,"qrPayload":7})", {}, {}, "поле \"qrPayload\""},
      {"an oversized body", 200, QByteArray(MaxBodySize + 1, ' '), {}, {}, "ответ длиннее"},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PaymentAnswer answer = readPaymentAnswer(c.httpStatus, c.body);
    // The expected kind of result follows from which expected field is non-empty, so each case
    // sets at most one of them.
    if (!c.payment.isEmpty()) {
      ASSERT_TRUE(std::holds_alternative<Payment>(answer));
      EXPECT_EQ(std::get<Payment>(answer).serverPaymentId, c.payment);
    } else if (!c.refusal.isEmpty()) {
      ASSERT_TRUE(std::holds_alternative<Refusal>(answer));
      EXPECT_EQ(std::get<Refusal>(answer).message, c.refusal);
    } else {
      ASSERT_TRUE(std::holds_alternative<Malformed>(answer));
      EXPECT_TRUE(std::get<Malformed>(answer).reason.startsWith(c.malformed))
          << std::get<Malformed>(answer).reason.toStdString();
    }
  }
}

TEST(PaymentProtocol, WhatOneSideWritesTheOtherReads) {
  const Payment payment{"P7", "c-7", int(PayStatus::Refunded), true, {}};
  const PaymentAnswer answer = readPaymentAnswer(200, paymentAnswer(payment));
  ASSERT_TRUE(std::holds_alternative<Payment>(answer));
  // PayStatus::Refunded must be 8, and the final flag survives the round trip.
  EXPECT_EQ(std::get<Payment>(answer).status, 8);
  EXPECT_TRUE(std::get<Payment>(answer).isFinal);

  // Reads back the amount in kopecks and the cash register code; the reader returns either a
  // PaymentRequest or a QString reason.
  const auto request = readPaymentRequest(paymentRequest(1050, "c-1", "https://link/1"));
  ASSERT_TRUE(std::holds_alternative<PaymentRequest>(request));
  EXPECT_EQ(std::get<PaymentRequest>(request).amountKopecks, 1050);
  EXPECT_EQ(std::get<PaymentRequest>(request).cashRegisterCode, "https://link/1");
  EXPECT_EQ(std::get<std::int64_t>(readRefundRequest(refundRequest(400))), 400);

  // Refused requests: a zero amount, a fractional amount and a missing clientPaymentId.
  for (const QByteArray& refused : {QByteArray(R"({"amount":0,"clientPaymentId":"c"})"),
                                    QByteArray(R"({"amount":10.5,"clientPaymentId":"c"})"),
                                    QByteArray(R"({"amount":10})")})
    EXPECT_TRUE(std::holds_alternative<QString>(readPaymentRequest(refused))) << refused.constData();

  const CodeAnswer code = readCashRegisterCodeAnswer(200, cashRegisterCodeAnswer("https://link/2"));
  ASSERT_TRUE(std::holds_alternative<QString>(code));
  EXPECT_EQ(std::get<QString>(code), "https://link/2");
  // An empty cashRegisterCode is malformed even with status 200.
  EXPECT_TRUE(std::holds_alternative<Malformed>(readCashRegisterCodeAnswer(200, R"({"cashRegisterCode":""})")));
}

TEST(PaymentProtocol, OnlyFailedCancelledAndFullyRefundedPaymentsAreFinal) {
  // Every status from FirstStatus to LastStatus is checked, and only 5, 6 and 8 may be final.
  for (int status = FirstStatus; status <= LastStatus; ++status)
    EXPECT_EQ(isFinal(status), status == 5 || status == 6 || status == 8) << status;
}

}  // namespace
