#pragma once

#include "OfdDelivery.h"

#include <QByteArray>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <variant>

// One crossing of the network to the OFD: a connection, the document sent, one answer read
// and checked against what was sent, or the reason it failed. It runs on the event loop
// of the thread it lives in, never while the register is held, and gives up at the table's
// timeout; destroying it drops the connection at once.
namespace fiscal {

class OfdConnection {
 public:
  using Outcome = std::variant<ofd_message::Confirmation, QString>;

  OfdConnection(ofd_delivery::Delivery delivery, std::function<void(const Outcome&)> done);
  OfdConnection(const OfdConnection&) = delete;
  OfdConnection& operator=(const OfdConnection&) = delete;

  const ofd_delivery::Delivery& delivery() const { return delivery_; }

 private:
  void readAnswer();
  void finish(const Outcome& outcome);
  // Short, for the exchange log's 64 characters; the server is in table 19.
  QString socketFailure() const;

  ofd_delivery::Delivery delivery_;
  std::function<void(const Outcome&)> done_;
  QTcpSocket socket_;
  QTimer timeout_;
  QByteArray answer_;
  bool finished_ = false;
};

}  // namespace fiscal
