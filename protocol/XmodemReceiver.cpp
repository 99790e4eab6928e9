/*
 * Runs the receiving side one byte at a time: take collects a block from its SOH in pending_ and
 * passes a complete one to acceptBlock, and silence handles timeouts. Failures go through retry,
 * which answers NAK up to the limit and then calls fail, which ends the transfer with three CAN.
 */
#include "XmodemReceiver.h"

#include "XmodemBlock.h"

namespace xmodem {
namespace {

const QByteArray Cancel(3, char(CAN));

}  // namespace

QByteArray Receiver::feed(QByteArrayView bytes) {
  QByteArray reply;
  // used_ counts only this feed; bytes left after the transfer finishes stay unread, except
  // further CAN after a cancel, which are swallowed.
  used_ = 0;
  while (used_ < bytes.size() && !finished()) reply += take(std::uint8_t(bytes[used_++]));
  // A sender often cancels with more than two CAN.
  while (state_ == State::Cancelled && used_ < bytes.size() && std::uint8_t(bytes[used_]) == CAN)
    ++used_;
  return reply;
}

QByteArray Receiver::take(std::uint8_t byte) {
  // Inside a block every byte is data, so CAN or EOT there neither cancels nor ends.
  if (!pending_.isEmpty()) {
    pending_.append(char(byte));
    return pending_.size() == BlockSize ? acceptBlock() : QByteArray();
  }
  const bool cancel = byte == CAN;
  const bool secondCancel = cancel && cancelHeard_;
  cancelHeard_ = cancel;
  if (secondCancel) {
    state_ = State::Cancelled;
    error_ = QStringLiteral("передача отменена отправителем");
    return {};
  }
  if (byte == SOH) pending_.append(char(byte));
  if (byte != EOT) return {};  // anything else between blocks is line noise
  state_ = State::Done;
  return QByteArray(1, char(ACK));
}

QByteArray Receiver::acceptBlock() {
  const auto decoded = decodeBlock(pending_);
  pending_.clear();
  if (const auto* reason = std::get_if<QString>(&decoded)) return retry(*reason);
  const Block& block = std::get<Block>(decoded);
  // A copy of the block just taken means the ACK was lost; before the first block there is no such
  // copy, since nothing was taken yet.
  const bool repeated = state_ == State::Receiving && block.number == std::uint8_t(expected_ - 1);
  if (repeated) return QByteArray(1, char(ACK));
  if (block.number != expected_)
    return fail(QStringLiteral("блок %1 пришёл вместо блока %2").arg(block.number).arg(expected_));
  // With a limit of 1024, the ninth block would make 1152 bytes and fails the transfer.
  if (data_.size() + DataSize > limits_.maxSize)
    return fail(QStringLiteral("данных больше %1 байт").arg(limits_.maxSize));
  data_ += block.data;
  ++expected_;
  failures_ = 0;
  state_ = State::Receiving;
  return QByteArray(1, char(ACK));
}

QByteArray Receiver::silence() {
  if (finished()) return {};
  cancelHeard_ = false;
  if (!pending_.isEmpty()) {
    pending_.clear();
    return retry(QStringLiteral("блок оборвался"));
  }
  if (state_ == State::Receiving) return retry(QStringLiteral("отправитель замолчал"));
  if (++calls_ > limits_.startCalls) return fail(QStringLiteral("отправитель не начал передачу"));
  return QByteArray(1, char(CrcRequest));
}

QByteArray Receiver::retry(const QString& reason) {
  if (++failures_ > limits_.retries)
    return fail(QStringLiteral("%1, попыток больше %2").arg(reason).arg(limits_.retries));
  return QByteArray(1, char(NAK));
}

QByteArray Receiver::fail(const QString& reason) {
  state_ = State::Failed;
  error_ = reason;
  return Cancel;
}

}  // namespace xmodem
