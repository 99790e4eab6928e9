#pragma once

#include "HostPort.h"

#include <QObject>
#include <QString>
#include <QTcpServer>

#include <memory>

class ServerPortLocks;
class VirtualRegister;

// The register on TCP: every client gets its own session, and since all of them are
// served on one thread, exchanges reach the register one at a time. The endpoint is also
// the controls' print server: its clients share the register and lock its ports among
// themselves (ServerConnect, LockPort).
class TcpEndpoint : public QObject {
  Q_OBJECT
 public:
  explicit TcpEndpoint(std::shared_ptr<VirtualRegister> device, QObject* parent = nullptr);

  // False, with the reason in error(), when the address cannot be listened on.
  bool listen(const HostPort& endpoint);
  QString error() const { return error_; }
  // The address and port actually listened on (the system's choice for port 0).
  HostPort listening() const;
  // As a restarted register: every client is let go (after what it was sent) and nothing
  // is listened on until the next listen.
  void close();

 private:
  void acceptClients();
  void serve(QTcpSocket* client);

  std::shared_ptr<VirtualRegister> device_;
  std::shared_ptr<ServerPortLocks> locks_;
  QTcpServer server_;
  QString error_;
};
