#pragma once

#include "OfdMessage.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <map>
#include <optional>

class QTcpSocket;

// A test fiscal data operator (OFD) on TCP, in the exchange protocol's unencrypted test
// mode. A register opens a connection, sends one message with one fiscal document and
// reads one answer, the operator's confirmation; then the connection ends. The server
// reports every document with its answer, and every connection that ended without one
// with the reason. To rehearse an operator's faults it answers another code, answers late,
// closes the connection without an answer, or keeps it open and says nothing.
class OfdServer {
 public:
  enum class Answering {
    Confirm,  // the confirmation, after the delay
    Drop,     // the connection closed without an answer
    Silent,   // the connection kept open, no answer ever
  };
  struct Settings {
    QString inn = QStringLiteral("7704211201");  // the operator's taxpayer number
    int answerCode = 0;                          // 0: the document is accepted
    int delayMs = 0;
    Answering answering = Answering::Confirm;
  };
  // Takes one line of the report: a document and its answer, or why a connection gave none.
  using Report = std::function<void(const QJsonObject& line)>;

  // A connection that has not brought a whole message by then is closed.
  static constexpr int MessageTimeoutMs = 10000;

  OfdServer(Settings settings, Report report);
  // Connections still waiting for their answer are reported as not answered.
  ~OfdServer();
  OfdServer(const OfdServer&) = delete;
  OfdServer& operator=(const OfdServer&) = delete;

  // The port listened on (the system's choice for port 0); nothing, with the reason in
  // error(), when the address cannot be listened on.
  std::optional<quint16> listen(const QHostAddress& address, quint16 port);
  QString error() const { return server_.errorString(); }

 private:
  struct Exchange {
    QString peer;
    QByteArray received;
    // Once a message is taken (or refused), the rest of the connection is the answer's.
    bool messageTaken = false;
    std::optional<ofd_message::Message> request;
    // The document's line until it is reported, once its answer is sent or given up.
    std::optional<QJsonObject> line;
  };

  void accept();
  void receive(QTcpSocket* client);
  void take(QTcpSocket* client, Exchange& exchange, QByteArrayView message);
  void refuse(QTcpSocket* client, Exchange& exchange, const QString& reason);
  void confirm(QTcpSocket* client);
  void ended(QTcpSocket* client);
  // Reports the document of the exchange with the answer code sent, or with the reason
  // why none was.
  void reportDocument(Exchange& exchange, std::optional<int> answerCode, const QString& noAnswer);

  Settings settings_;
  Report report_;
  // What decoding a sound session header alone says: that the container is missing.
  std::map<QTcpSocket*, Exchange> exchanges_;
  QTcpServer server_;  // last: its connections go before the exchanges they refer to
};
