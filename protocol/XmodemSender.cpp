/*
 * Sends data over a BytePort by XMODEM-CRC, blocking until done. It waits for the receiver's 'C',
 * sends each 128-byte piece as a block numbered from 1 (wrapping to 0 after 255) and resends it
 * until ACK, then finishes with EOT delivered the same way. A Sender lives for one send call and
 * keeps references to the caller's port, cancel flag and limits. Every wait reads with a short
 * timeout, so a cancel request is noticed within CancelPoll. Giving up or cancelling writes three
 * CAN.
 */
#include "XmodemSender.h"

#include "BytePort.h"
#include "XmodemBlock.h"

#include <algorithm>
#include <optional>

namespace xmodem {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks at the cancel request.
constexpr std::chrono::milliseconds CancelPoll{100};

class Sender {
 public:
  Sender(BytePort& port, const std::atomic<bool>& cancel, const SendLimits& limits)
      : port_(port), cancel_(cancel), limits_(limits) {}

  SendOutcome run(QByteArrayView data, const std::function<void(qsizetype)>& progress);

 private:
  // The receiver's next answer among ACK, NAK, 'C' and a double CAN (given as CAN); none
  // on silence until the deadline or on a cancel request.
  std::optional<std::uint8_t> answer(Clock::time_point deadline);
  std::optional<SendOutcome> awaitStart();
  std::optional<SendOutcome> deliver(const QByteArray& bytes, const QString& what);
  SendOutcome cancelled();
  SendOutcome failed(const QString& message);

  BytePort& port_;
  const std::atomic<bool>& cancel_;
  const SendLimits& limits_;
};

std::optional<std::uint8_t> Sender::answer(Clock::time_point deadline) {
  // Only two CAN in a row count; any other byte between them resets this.
  bool cancelHeard = false;
  while (!cancel_) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    const auto byte = port_.read(std::min(left, CancelPoll));
    if (!byte) continue;
    if (*byte == CAN && cancelHeard) return CAN;
    cancelHeard = *byte == CAN;
    // Other bytes are line noise and are skipped until the deadline.
    if (*byte == ACK || *byte == NAK || *byte == CrcRequest) return byte;
  }
  return std::nullopt;
}

std::optional<SendOutcome> Sender::awaitStart() {
  const auto deadline = Clock::now() + limits_.startWait;
  for (;;) {
    const auto byte = answer(deadline);
    if (cancel_) return cancelled();
    if (!byte) return failed(QStringLiteral("приёмник не запросил передачу XMODEM-CRC"));
    // Only 'C' starts the transfer; ACK and NAK here are ignored.
    if (*byte == CrcRequest) return std::nullopt;
    if (*byte == CAN)
      return SendOutcome{SendOutcome::Refused, QStringLiteral("приёмник отменил передачу")};
  }
}

// Sends the bytes until the receiver acknowledges them; a 'C' once blocks go is a call
// that crossed the first block and asks for nothing.
std::optional<SendOutcome> Sender::deliver(const QByteArray& bytes, const QString& what) {
  // With retries at 10, a block goes out at most 11 times; a NAK, or silence until answerWait,
  // leads to another send.
  for (int sending = 0; sending <= limits_.retries; ++sending) {
    if (cancel_) return cancelled();
    if (!port_.write(bytes)) return failed(QStringLiteral("линия не принимает данные"));
    const auto deadline = Clock::now() + limits_.answerWait;
    std::optional<std::uint8_t> byte;
    do {
      byte = answer(deadline);
    } while (byte == CrcRequest);
    // Checked before the answer, since answer also returns none when cancel is set.
    if (cancel_) return cancelled();
    if (byte == ACK) return std::nullopt;
    if (byte == CAN)
      return SendOutcome{SendOutcome::Refused, QStringLiteral("приёмник отменил передачу")};
  }
  return failed(QStringLiteral("%1 не принят после %2 попыток").arg(what).arg(limits_.retries + 1));
}

SendOutcome Sender::cancelled() {
  // Three CAN tell the receiver to stop, which takes two in a row.
  port_.write(QByteArray(3, char(CAN)));
  return {SendOutcome::Cancelled, QStringLiteral("передача прервана")};
}

SendOutcome Sender::failed(const QString& message) {
  port_.write(QByteArray(3, char(CAN)));
  return {SendOutcome::Failed, message};
}

SendOutcome Sender::run(QByteArrayView data, const std::function<void(qsizetype)>& progress) {
  if (auto outcome = awaitStart()) return *outcome;
  std::uint8_t number = 1;
  // offset advances by DataSize, so the last piece may be shorter and encodeBlock pads it; empty
  // data sends no block, only EOT.
  for (qsizetype offset = 0; offset < data.size(); offset += DataSize, ++number) {
    const QByteArrayView piece = data.sliced(offset, std::min(DataSize, data.size() - offset));
    const QString what = QStringLiteral("блок %1").arg(offset / DataSize + 1);
    if (auto outcome = deliver(encodeBlock(number, piece), what)) return *outcome;
    // progress gets the count of data bytes acknowledged so far, padding excluded.
    if (progress) progress(offset + piece.size());
  }
  if (auto outcome = deliver(QByteArray(1, char(EOT)), QStringLiteral("конец передачи")))
    return *outcome;
  return {SendOutcome::Sent, {}};
}

}  // namespace

SendOutcome send(BytePort& port, QByteArrayView data, const std::atomic<bool>& cancel,
                 const std::function<void(qsizetype acknowledged)>& progress,
                 const SendLimits& limits) {
  return Sender(port, cancel, limits).run(data, progress);
}

}  // namespace xmodem
