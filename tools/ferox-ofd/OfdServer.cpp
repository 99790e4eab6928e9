/*
 * Serves the test operator over TCP, one exchange per connection. accept registers each socket in
 * exchanges_ and starts its message timer, receive gathers bytes until a whole message has come,
 * take decodes it and then drops the connection, stays silent or schedules confirm, and ended
 * closes the exchange. From take until reportDocument passes it to report_, an exchange holds its
 * document's JSON line, so each document is reported once, with its answer or the reason none
 * came. messageTaken marks the connection's one message as taken or refused, which stops further
 * reading, the timeout and the fault on disconnect.
 */
#include "OfdServer.h"

#include "DeviceClock.h"
#include "DocumentJson.h"
#include "HostPort.h"

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace {

using namespace ofd_message;

// Length of the sign: the first 18 of the SHA-256 digest's 32 bytes.
constexpr qsizetype OperatorSignSize = 18;

// The operator's sign: not a cryptographic one in the test mode, only the same for the same
// document, so that a register that keeps it can be checked against a second answer.
QByteArray operatorSign(const Message& request) {
  // Only the records are hashed, so two sends with the same records get the same sign.
  return QCryptographicHash::hash(request.records, QCryptographicHash::Sha256)
      .first(OperatorSignSize);
}

// A report line for a connection that gave no document: who connected, why it ended and how many
// bytes had arrived.
QJsonObject connectionFault(const QString& peer, const QString& reason, qsizetype received) {
  return {{QStringLiteral("peer"), peer},
          {QStringLiteral("error"), reason},
          {QStringLiteral("receivedBytes"), qint64(received)}};
}

}  // namespace

OfdServer::OfdServer(Settings settings, Report report)
    : settings_(std::move(settings)), report_(std::move(report)) {
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
}

OfdServer::~OfdServer() {
  for (auto& [client, exchange] : exchanges_) {
    // Removing every link of the socket keeps ended and the erase from running while server_,
    // destroyed first as the last member, deletes its child sockets.
    QObject::disconnect(client, nullptr, nullptr, nullptr);
    // Only exchanges that still hold a line await an answer; refused or already reported ones add
    // nothing.
    if (exchange.line)
      reportDocument(exchange, std::nullopt, QStringLiteral("сервер остановлен до ответа"));
  }
}

std::optional<quint16> OfdServer::listen(const QHostAddress& address, quint16 port) {
  if (!server_.listen(address, port)) return std::nullopt;
  return server_.serverPort();
}

void OfdServer::accept() {
  while (QTcpSocket* client = server_.nextPendingConnection()) {
    // operator[] creates the entry that the handlers below look up with at().
    exchanges_[client].peer =
        hostPortText({client->peerAddress().toString(), int(client->peerPort())});
    QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] { receive(client); });
    QObject::connect(client, &QTcpSocket::disconnected, client, [this, client] { ended(client); });
    // The entry goes only when the socket is destroyed, after ended's deleteLater, so at() in the
    // handlers always finds it.
    QObject::connect(client, &QObject::destroyed, &server_,
                     [this, client] { exchanges_.erase(client); });
    // With the socket as its context the timer never fires after the socket is gone; a message
    // taken or refused before it fires leaves it with nothing to do.
    QTimer::singleShot(MessageTimeoutMs, client, [this, client] {
      Exchange& exchange = exchanges_.at(client);
      if (exchange.messageTaken) return;
      refuse(client, exchange,
             QStringLiteral("за %1 с не пришло целое сообщение").arg(MessageTimeoutMs / 1000));
    });
  }
}

void OfdServer::receive(QTcpSocket* client) {
  Exchange& exchange = exchanges_.at(client);
  if (exchange.messageTaken) {
    // One message a connection: whatever follows it is not read.
    client->readAll();
    return;
  }
  // received is capped at LongestMessage bytes; anything beyond stays unread in the socket.
  exchange.received += client->read(LongestMessage - exchange.received.size());
  // Nothing comes back until enough bytes are in to tell the message's length; the next readyRead
  // tries again.
  const auto length = expectedLength(exchange.received);
  if (!length) return;
  if (exchange.received.size() >= *length) {
    // Bytes past the stated length are not decoded.
    take(client, exchange, QByteArrayView(exchange.received).first(*length));
    return;
  }
  // Bytes that are no message are refused at once, without waiting for however many bytes
  // they claim to be followed by.
  if (const QString wrong = sessionHeaderProblem(exchange.received); !wrong.isEmpty())
    refuse(client, exchange, wrong);
}

void OfdServer::take(QTcpSocket* client, Exchange& exchange, QByteArrayView message) {
  auto decoded = decode(message);
  if (const QString* fault = std::get_if<QString>(&decoded)) {
    refuse(client, exchange, *fault);
    return;
  }
  exchange.messageTaken = true;
  exchange.request = std::move(std::get<Message>(decoded));
  QJsonObject line = documentJson(*exchange.request);
  line.insert(QStringLiteral("peer"), exchange.peer);
  // The stored line marks the document as awaiting its answer for confirm, ended and the
  // destructor.
  exchange.line = line;
  switch (settings_.answering) {
    case Answering::Drop:
      reportDocument(exchange, std::nullopt,
                     QStringLiteral("соединение закрыто без ответа (--drop)"));
      // reportDocument has already cleared line, so when the disconnect reaches ended there is
      // nothing left to report.
      client->disconnectFromHost();
      return;
    case Answering::Silent:
      reportDocument(
          exchange, std::nullopt,
          QStringLiteral("ответ не посылается, соединение остаётся открытым (--silent)"));
      return;
    case Answering::Confirm:
      if (settings_.delayMs > 0)
        QTimer::singleShot(settings_.delayMs, client, [this, client] { confirm(client); });
      else
        confirm(client);
      return;
  }
}

void OfdServer::refuse(QTcpSocket* client, Exchange& exchange, const QString& reason) {
  // Set first so that neither the timeout nor ended reports this connection a second time.
  exchange.messageTaken = true;
  report_(connectionFault(exchange.peer, reason, exchange.received.size()));
  client->disconnectFromHost();
}

void OfdServer::confirm(QTcpSocket* client) {
  Exchange& exchange = exchanges_.at(client);
  // The register may have gone while the answer was held back; that was reported then.
  if (!exchange.line) return;
  const Message& request = *exchange.request;
  // The time as the register's wall clock reads it: the local time's fields taken as UTC.
  const QDateTime local = QDateTime::currentDateTime();
  const Confirmation confirmation{settings_.inn,          request.storageSerial,
                                  request.documentNumber, wallClock(local.date(), local.time()),
                                  settings_.answerCode,   operatorSign(request)};
  // The answer uses the application protocol version of the register's own request.
  client->write(encode(confirmationMessage(confirmation, request.applicationVersion)));
  reportDocument(exchange, settings_.answerCode, {});
  client->disconnectFromHost();
}

void OfdServer::ended(QTcpSocket* client) {
  Exchange& exchange = exchanges_.at(client);
  if (exchange.line) {
    reportDocument(exchange, std::nullopt,
                   QStringLiteral("клиент закрыл соединение, не дождавшись ответа"));
  } else if (!exchange.messageTaken) {
    exchange.messageTaken = true;
    report_(connectionFault(exchange.peer,
                            exchange.received.isEmpty()
                                ? QStringLiteral("соединение закрыто без сообщения")
                                : QStringLiteral("соединение закрыто до конца сообщения"),
                            exchange.received.size()));
  }
  // The socket's destroyed signal, after this deleteLater, erases the exchange.
  client->deleteLater();
}

void OfdServer::reportDocument(Exchange& exchange, std::optional<int> answerCode,
                               const QString& noAnswer) {
  // Precondition: line holds a value, and every caller checks this or has just set it. Taking it
  // out leaves the exchange marked as reported.
  QJsonObject line = *std::exchange(exchange.line, std::nullopt);
  // answerCode is JSON null when nothing was sent, and only then is noAnswer added.
  line.insert(QStringLiteral("answerCode"), answerCode ? QJsonValue(*answerCode) : QJsonValue());
  if (!answerCode) line.insert(QStringLiteral("noAnswer"), noAnswer);
  report_(line);
}
