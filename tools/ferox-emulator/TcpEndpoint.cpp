/*
 * Every accepted TCP client gets its own FrameService, and all of them share one register and one
 * set of port locks. The socket's readyRead feeds the bytes to that service and writes its reply
 * back. The socket is deleted when it disconnects or when the service drops the link.
 */
#include "TcpEndpoint.h"

#include "FrameService.h"
#include "HostAddress.h"
#include "ServerPortLocks.h"

#include <QHostAddress>
#include <QTcpSocket>

TcpEndpoint::TcpEndpoint(std::shared_ptr<VirtualRegister> device, QObject* parent)
    : QObject(parent), device_(std::move(device)), locks_(std::make_shared<ServerPortLocks>()) {
  connect(&server_, &QTcpServer::newConnection, this, &TcpEndpoint::acceptClients);
}

bool TcpEndpoint::listen(const HostPort& endpoint) {
  const auto address = resolveHost(endpoint.host);
  if (!address) {
    error_ = QStringLiteral("Адрес \"%1\" не найден").arg(endpoint.host);
    return false;
  }
  if (!server_.listen(*address, quint16(endpoint.port))) {
    error_ = QStringLiteral("Не удалось принимать подключения на %1: %2")
                 .arg(hostPortText(endpoint), server_.errorString());
    return false;
  }
  return true;
}

HostPort TcpEndpoint::listening() const {
  return {server_.serverAddress().toString(), server_.serverPort()};
}

void TcpEndpoint::close() {
  server_.close();
  // Accepted sockets are children of the server, so this reaches every client socket still alive.
  for (QTcpSocket* client : server_.findChildren<QTcpSocket*>()) client->disconnectFromHost();
}

void TcpEndpoint::acceptClients() {
  while (QTcpSocket* client = server_.nextPendingConnection()) serve(client);
}

void TcpEndpoint::serve(QTcpSocket* client) {
  // Requests are single small frames; waiting to coalesce answers only adds latency.
  client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  // The connection's lambda keeps the service alive, and it goes away with the socket, because the
  // socket is the connection's context object.
  auto service = std::make_shared<FrameService>(device_, link_interface::Tcp, locks_);
  connect(client, &QTcpSocket::readyRead, client, [client, service] {
    const FrameService::Reply reply = service->receive(client->readAll());
    if (!reply.bytes.isEmpty()) client->write(reply.bytes);
    if (reply.linkDropped) {
      // abort closes at once, and deleteLater defers the deletion until this slot has returned.
      client->abort();
      client->deleteLater();
    }
  });
  connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
}
