#include "PaymentProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the readers of the payment service's answers and of the
// requests the simulated service reads. A payment read from an answer has a known status
// and an identifier, and reads back the same once written out again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace payment_protocol;
  const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
  const PaymentAnswer answer = readPaymentAnswer(200, body);
  if (const auto* payment = std::get_if<Payment>(&answer)) {
    if (payment->status < FirstStatus || payment->status > LastStatus) std::abort();
    if (payment->serverPaymentId.isEmpty()) std::abort();
    const PaymentAnswer again = readPaymentAnswer(200, paymentAnswer(*payment));
    const auto* same = std::get_if<Payment>(&again);
    if (!same || same->serverPaymentId != payment->serverPaymentId ||
        same->status != payment->status || same->isFinal != payment->isFinal)
      std::abort();
  }
  if (!std::holds_alternative<Refusal>(readPaymentAnswer(500, body))) std::abort();
  const CodeAnswer code = readCashRegisterCodeAnswer(200, body);
  if (const auto* link = std::get_if<QString>(&code); link && link->isEmpty()) std::abort();
  const auto request = readPaymentRequest(body);
  if (const auto* asked = std::get_if<PaymentRequest>(&request); asked && asked->amountKopecks <= 0)
    std::abort();
  const auto refund = readRefundRequest(body);
  if (const auto* amount = std::get_if<std::int64_t>(&refund); amount && *amount <= 0) std::abort();
  return 0;
}
