#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace xmodem {

// The receiving side of an XMODEM-CRC transfer, as a machine that is fed the bytes as they
// arrive and told each time the line stayed silent for a period; every step gives the
// bytes to send back. It calls the sender with 'C', takes blocks in turn, answers a block
// it already has with ACK again (its ACK was lost), asks again with NAK for a damaged or
// missing block, and gives up (sending CAN) after too many failures, on a block out of
// turn or on data over its size limit. Two CAN from the sender cancel the transfer.
class Receiver {
 public:
  enum class State { Waiting, Receiving, Done, Cancelled, Failed };

  struct Limits {
    qsizetype maxSize;    // bytes of data, padding included
    int startCalls = 30;  // silent periods before the first block that end the wait
    int retries = 10;     // failures in a row on one block
  };

  explicit Receiver(Limits limits) : limits_(limits) {}

  QByteArray feed(QByteArrayView bytes);
  // How many bytes of the last feed the transfer took: those after its end are not its own.
  qsizetype usedBytes() const { return used_; }
  QByteArray silence();

  State state() const { return state_; }
  bool finished() const { return state_ != State::Waiting && state_ != State::Receiving; }
  // The data received, the last block's padding included.
  const QByteArray& data() const { return data_; }
  // Why the transfer was cancelled or failed.
  QString error() const { return error_; }

 private:
  QByteArray take(std::uint8_t byte);
  QByteArray acceptBlock();
  QByteArray retry(const QString& reason);
  QByteArray fail(const QString& reason);

  Limits limits_;
  State state_ = State::Waiting;
  QByteArray pending_;  // a block being received, from its SOH on
  QByteArray data_;
  QString error_;
  std::uint8_t expected_ = 1;
  int failures_ = 0;
  int calls_ = 0;
  bool cancelHeard_ = false;
  qsizetype used_ = 0;
};

}  // namespace xmodem
