#pragma once

#include "OfdConnection.h"

#include <QObject>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

struct Device;

// Sends the storage's waiting documents to a network OFD, one at a time and in order, on
// a thread of its own: it holds the register only to take the next document and to store
// the answer, never while the network is crossed, so no command waits for the OFD. After a
// failure it tries again after a growing pause; a document is confirmed only once its
// answer is stored.
class OfdSender {
 public:
  // Runs work while the register is held; false when the register could not be reached.
  using Hold = std::function<bool(const std::function<void(Device&)>&)>;

  explicit OfdSender(Hold hold);
  ~OfdSender();
  OfdSender(const OfdSender&) = delete;
  OfdSender& operator=(const OfdSender&) = delete;

  // Looks for waiting documents now rather than at the next round, unless the OFD is
  // being given a pause after failures.
  void wake();

 private:
  void round();
  void settle(const fiscal::OfdConnection::Outcome& outcome);
  void retryLater();

  Hold hold_;
  QThread thread_;
  QObject* context_;  // lives in the thread, as the timer and the connection do
  QTimer* timer_ = nullptr;
  std::unique_ptr<fiscal::OfdConnection> connection_;
  int failures_ = 0;
};
