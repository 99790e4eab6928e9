#pragma once

#include "Frame.h"
#include "RegisterSession.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>

class ServerPortLocks;
class VirtualRegister;

// One caller's byte stream to the register: cuts request frames out of the bytes as they
// arrive and answers each in turn through the caller's own session.
class FrameService {
 public:
  // With locks, the service is a print server's: it answers the port lock methods itself
  // and refuses a client's calls on a port another client has locked.
  FrameService(std::shared_ptr<VirtualRegister> device, int linkInterface,
               std::shared_ptr<ServerPortLocks> locks = {});
  ~FrameService();
  FrameService(const FrameService&) = delete;
  FrameService& operator=(const FrameService&) = delete;

  struct Reply {
    QByteArray bytes;          // the answer frames to send back, in order
    bool linkDropped = false;  // the register answers nothing: the link should go down
  };
  Reply receive(QByteArrayView bytes);

  // A new caller on the same line: partial frames are forgotten and the session starts
  // afresh, with an empty mirror of the caller's properties.
  void restart();
  // Noise on the line (bytes at another speed): a frame begun is forgotten, the caller's
  // session and the properties it sent stay, as a register keeps them through noise.
  void forgetPartialFrame();

 private:
  // The print server's own answer to a request, when it has one.
  std::optional<QByteArray> serverAnswer(const QByteArray& payload);

  std::shared_ptr<VirtualRegister> device_;
  std::shared_ptr<ServerPortLocks> locks_;
  int port_ = 0;  // the COM number the client last named
  int linkInterface_;
  frame::Reader reader_;
  std::unique_ptr<RegisterSession> session_;
};
