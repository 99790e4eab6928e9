#pragma once

#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

class BytePort;

namespace xmodem {

struct SendLimits {
  std::chrono::milliseconds startWait{60000};   // for the receiver's first 'C'
  std::chrono::milliseconds answerWait{10000};  // for the answer to a block or to EOT
  int retries = 10;                             // sendings of one block after the first
};

struct SendOutcome {
  enum Kind { Sent, Cancelled, Refused, Failed };
  Kind kind;
  QString message;  // why it did not end in Sent
};

// Sends data with XMODEM-CRC: waits for the receiver's 'C', sends each block until it is
// acknowledged (again on NAK or silence, at most retries times), then EOT. A cancel request
// is honoured between blocks with CAN; two CAN from the receiver end it as refused.
// progress gets the bytes acknowledged so far after each block.
SendOutcome send(BytePort& port, QByteArrayView data, const std::atomic<bool>& cancel,
                 const std::function<void(qsizetype acknowledged)>& progress,
                 const SendLimits& limits = {});

}  // namespace xmodem
