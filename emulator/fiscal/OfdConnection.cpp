/*
 * Runs one exchange with a network OFD over TCP. The constructor wires the socket and the timer
 * and then starts both. On connect the whole message is written. Incoming bytes accumulate until
 * the length announced by the session header has arrived, and are then decoded and checked to
 * belong to the same storage serial and document number. Every path, whether timeout, socket
 * error, unreadable answer or confirmation, ends in finish, which reports to done_ once.
 */
#include "OfdConnection.h"

namespace fiscal {

OfdConnection::OfdConnection(ofd_delivery::Delivery delivery,
                             std::function<void(const Outcome&)> done)
    : delivery_(std::move(delivery)), done_(std::move(done)) {
  // The single-shot timer is started before connecting and covers connect, send and answer
  // together.
  timeout_.setSingleShot(true);
  // Each connection uses socket_ as its context object, so Qt disconnects them when the socket is
  // destroyed with this object.
  QObject::connect(&timeout_, &QTimer::timeout, &socket_, [this] {
    finish(QStringLiteral("ОФД не ответил за %1 с").arg(delivery_.timeoutSeconds));
  });
  QObject::connect(&socket_, &QTcpSocket::connected, &socket_,
                   [this] { socket_.write(delivery_.message); });
  QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] { readAnswer(); });
  QObject::connect(&socket_, &QTcpSocket::errorOccurred, &socket_,
                   [this](QAbstractSocket::SocketError) { finish(socketFailure()); });
  timeout_.start(delivery_.timeoutSeconds * 1000);
  socket_.connectToHost(delivery_.host, delivery_.port);
}

// A remote close is told apart by whether any answer bytes had already arrived.
QString OfdConnection::socketFailure() const {
  switch (socket_.error()) {
    case QAbstractSocket::ConnectionRefusedError:
      return QStringLiteral("ОФД отклонил соединение");
    case QAbstractSocket::HostNotFoundError:
      return QStringLiteral("сервер ОФД не найден");
    case QAbstractSocket::RemoteHostClosedError:
      return answer_.isEmpty() ? QStringLiteral("ОФД закрыл соединение без ответа")
                               : QStringLiteral("ответ ОФД оборван");
    default:
      return QStringLiteral("нет связи с ОФД");
  }
}

// The answer may come in pieces, so the header is rechecked on each arrival and the method returns
// until the expected length is reached. Bytes beyond that length are not decoded.
void OfdConnection::readAnswer() {
  answer_ += socket_.readAll();
  if (const QString wrong = ofd_message::sessionHeaderProblem(answer_); !wrong.isEmpty())
    return finish(QStringLiteral("ответ ОФД не читается: %1").arg(wrong));
  const auto expected = ofd_message::expectedLength(answer_);
  if (!expected || answer_.size() < *expected) return;
  const auto decoded = ofd_message::decode(QByteArrayView(answer_).first(*expected));
  if (const auto* why = std::get_if<QString>(&decoded))
    return finish(QStringLiteral("ответ ОФД не читается: %1").arg(*why));
  const auto read = ofd_message::readConfirmation(std::get<ofd_message::Message>(decoded));
  if (const auto* why = std::get_if<QString>(&read))
    return finish(QStringLiteral("ответ ОФД не читается: %1").arg(*why));
  const auto& confirmation = std::get<ofd_message::Confirmation>(read);
  if (confirmation.storageSerial != delivery_.storageSerial ||
      confirmation.documentNumber != delivery_.documentNumber)
    return finish(QStringLiteral("ОФД ответил на другой документ (ФН %1, ФД %2)")
                      .arg(confirmation.storageSerial)
                      .arg(confirmation.documentNumber));
  finish(confirmation);
}

// The finished_ guard keeps done_ to one call when a timeout and a socket error, or an answer,
// both occur. The timer is stopped and the socket aborted before the callback runs.
void OfdConnection::finish(const Outcome& outcome) {
  if (finished_) return;
  finished_ = true;
  timeout_.stop();
  socket_.abort();
  done_(outcome);
}

}  // namespace fiscal
