#pragma once

#include "Message.h"
#include "PropertyBag.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>

class VirtualRegister;

// How a session reaches the register, as the status reports it (PortNumber).
namespace link_interface {
constexpr int Serial = 0;
constexpr int Usb = 1;
constexpr int Tcp = 2;
}  // namespace link_interface

// One caller's connection to the register. It keeps a mirror of the caller's properties:
// a request brings the properties the caller changed, the answer takes back the ones the
// method changed, so both sides always hold the same values. The first answer of a
// session also tells how the register writes amounts (PointPosition), so that a caller
// that has just connected reads the first amount it gets right.
class RegisterSession {
 public:
  explicit RegisterSession(std::shared_ptr<VirtualRegister> device,
                           int linkInterface = link_interface::Tcp);
  // The end of the caller's session: what it switched on for itself ends too.
  ~RegisterSession();
  RegisterSession(const RegisterSession&) = delete;
  RegisterSession& operator=(const RegisterSession&) = delete;

  // The encoded answer to one request payload (the inside of a frame). An unreadable
  // payload gets an error answer. Empty when the register answers nothing because its
  // link is dropped: the transport should then close the connection.
  QByteArray handlePayload(QByteArrayView payload) noexcept;
  bool linkDropped() const { return linkDropped_; }
  // Keeps the inputs of a request someone in front of the register answered (a print
  // server's port locks), so that the mirror still holds what the caller sent.
  void takeInputs(const wire::Properties& inputs);

 private:
  QByteArray answer(QByteArrayView payload);
  QByteArray answerMethod(const wire::MethodRequest& request);
  QByteArray answerRaw(const wire::RawRequest& request);

  std::shared_ptr<VirtualRegister> register_;
  int linkInterface_;
  std::uint64_t id_;
  PropertyBag mirror_;
  bool numberFormatSent_ = false;
  bool linkDropped_ = false;
};
