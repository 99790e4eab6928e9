#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

// The receive-only servers of the listener page: a TCP server that accepts as many
// clients as come, and a UDP socket bound with broadcasts allowed, both on all local
// addresses. At most one of them listens at a time. Nothing is ever sent back.
class CashControlListener : public QObject {
  Q_OBJECT

 public:
  enum class Protocol { Tcp, Udp };

  // One TCP read takes at most this many bytes.
  static constexpr qint64 MaxTcpRead = 2048;

  explicit CashControlListener(QObject* parent = nullptr);
  ~CashControlListener() override;

  // Closes whatever listens, then listens with the protocol on the port. Throws
  // FeroxError with a Russian message when the port cannot be opened; nothing listens then.
  void open(Protocol protocol, std::uint16_t port);
  // Closes both servers, the TCP server's clients first.
  void close();
  bool isListening() const;
  // The port the open server listens on; 0 when none is open.
  std::uint16_t port() const;

 signals:
  // Bytes from one TCP read or one UDP datagram.
  void received(const QByteArray& data);

 private:
  void openTcp(std::uint16_t port);
  void openUdp(std::uint16_t port);
  void acceptClients();
  void readClient(QTcpSocket* client);
  void readDatagrams();

  QTcpServer* FTcpServer;
  QUdpSocket* FUdpServer;
};
