/*
 * Listens on one port with either a TCP server or a UDP socket and reports every received chunk
 * through the one received signal. open always closes both first, so at most one listens. TCP
 * clients are not stored anywhere. close finds them as children of the server. Each client's
 * readyRead drives readClient, and the UDP socket's readyRead drives readDatagrams.
 */
#include "CashControlListener.h"

#include "FeroxError.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace {

// The socket layer's own texts are English; the common reasons get Russian ones.
QString openFailure(std::uint16_t port, QAbstractSocket::SocketError error,
                    const QString& systemText) {
  // Address-in-use and access errors get a Russian reason; any other error keeps the socket's own
  // text. For example, port 502 already taken gives "Не удалось открыть порт 502: порт уже занят
  // другой программой".
  QString reason;
  switch (error) {
    case QAbstractSocket::AddressInUseError:
      reason = QStringLiteral("порт уже занят другой программой");
      break;
    case QAbstractSocket::SocketAccessError:
      reason = QStringLiteral("нет прав на этот порт");
      break;
    default:
      reason = systemText;
  }
  return QStringLiteral("Не удалось открыть порт %1: %2").arg(port).arg(reason);
}

}  // namespace

CashControlListener::CashControlListener(QObject* parent)
    : QObject(parent), FTcpServer(new QTcpServer(this)), FUdpServer(new QUdpSocket(this)) {
  connect(FTcpServer, &QTcpServer::newConnection, this, &CashControlListener::acceptClients);
  connect(FUdpServer, &QUdpSocket::readyRead, this, &CashControlListener::readDatagrams);
}

CashControlListener::~CashControlListener() { close(); }

void CashControlListener::open(Protocol protocol, std::uint16_t port) {
  // Closing first means switching protocol or port never leaves the old server listening beside
  // the new one.
  close();
  protocol == Protocol::Tcp ? openTcp(port) : openUdp(port);
}

void CashControlListener::openTcp(std::uint16_t port) {
  if (!FTcpServer->listen(QHostAddress::Any, port))
    throw FeroxError(openFailure(port, FTcpServer->serverError(), FTcpServer->errorString()));
}

void CashControlListener::openUdp(std::uint16_t port) {
  // Bound to every address, a UDP socket hears the broadcasts of the segment as well.
  if (!FUdpServer->bind(QHostAddress::Any, port, QAbstractSocket::DefaultForPlatform)) {
    // The message is built before close, because closing resets the socket. After close,
    // isListening and port report nothing open.
    const QString failure = openFailure(port, FUdpServer->error(), FUdpServer->errorString());
    FUdpServer->close();
    throw FeroxError(failure);
  }
}

void CashControlListener::close() {
  // Sockets from nextPendingConnection are children of the server, so this finds every live
  // client. They are disconnected from the listener first so that no readyRead reaches readClient
  // during abort. deleteLater is used because close can run inside one of their slots.
  for (QTcpSocket* client : FTcpServer->findChildren<QTcpSocket*>()) {
    client->disconnect(this);
    client->abort();
    client->deleteLater();
  }
  FTcpServer->close();
  FUdpServer->close();
}

bool CashControlListener::isListening() const {
  // A UDP socket counts as listening only while it is bound.
  return FTcpServer->isListening() || FUdpServer->state() == QAbstractSocket::BoundState;
}

std::uint16_t CashControlListener::port() const {
  // TCP is checked first; open never leaves both servers active.
  if (FTcpServer->isListening()) return FTcpServer->serverPort();
  if (FUdpServer->state() == QAbstractSocket::BoundState) return FUdpServer->localPort();
  return 0;
}

void CashControlListener::acceptClients() {
  // One newConnection may stand for several clients, so the loop drains the queue until
  // nextPendingConnection gives null.
  while (QTcpSocket* client = FTcpServer->nextPendingConnection()) {
    connect(client, &QTcpSocket::readyRead, this, [this, client] { readClient(client); });
    // The client deletes itself after disconnecting, and its connections to the listener go with
    // it.
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
  }
}

void CashControlListener::readClient(QTcpSocket* client) {
  while (client->bytesAvailable() > 0) {
    // Reads in chunks of at most MaxTcpRead. With 5000 bytes available, three signals carry 2048,
    // 2048 and 904 bytes.
    const QByteArray data = client->read(MaxTcpRead);
    // An empty read ends the loop, so a socket that reports bytes but yields none cannot spin
    // forever.
    if (data.isEmpty()) return;
    emit received(data);
  }
}

void CashControlListener::readDatagrams() {
  while (FUdpServer->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = FUdpServer->receiveDatagram();
    // Invalid datagrams are dropped without a signal.
    if (datagram.isValid()) emit received(datagram.data());
  }
}
