/*
 * Turns the bytes a link receives into frames and answers each one, first through the port locks
 * shared between links and otherwise through a RegisterSession. Each answer is framed and
 * returned. Lock methods, and requests for a port another holder has locked, are answered here;
 * every other request goes to the session. A malformed frame gets an error answer and reading goes
 * on. An empty answer from the session drops the link and discards any buffered bytes.
 */
#include "FrameService.h"

#include "Message.h"
#include "ResultCodes.h"
#include "ServerPortLocks.h"

#include <algorithm>

FrameService::FrameService(std::shared_ptr<VirtualRegister> device, int linkInterface,
                           std::shared_ptr<ServerPortLocks> locks)
    : device_(std::move(device)), locks_(std::move(locks)), linkInterface_(linkInterface) {
  restart();
}

FrameService::~FrameService() {
  // Locks held by this service are released when it is destroyed, so other links are not left
  // refused with PortBusy.
  if (locks_) locks_->releaseAll(this);
}

std::optional<QByteArray> FrameService::serverAnswer(const QByteArray& payload) {
  // Without shared locks, every frame goes to the session.
  if (!locks_) return std::nullopt;
  const wire::Decoded decoded = wire::decode(payload);
  if (!decoded.message) return std::nullopt;
  if (const auto* raw = std::get_if<wire::RawRequest>(&*decoded.message)) {
    // A raw request is refused only while another holder has the port; otherwise the session
    // answers it.
    if (!locks_->heldByOther(port_, this)) return std::nullopt;
    return wire::encode(wire::RawAnswer{raw->sequence, result::PortBusy, {}});
  }
  const auto* request = std::get_if<wire::MethodRequest>(&*decoded.message);
  if (!request) return std::nullopt;
  const auto named = std::ranges::find(request->inputs, PropertyId::ComNumber, &wire::PropertyValue::id);
  // port_ carries over between requests: after one request names ComNumber, later requests without
  // it apply to the same port.
  if (named != request->inputs.end()) port_ = valueToInt(named->value);
  std::int32_t code = result::Ok;
  if (request->method == "LockPort")
    code = locks_->lock(port_, this);
  else if (request->method == "UnlockPort")
    locks_->unlock(port_, this);
  else if (request->method == "AdminUnlockPort")
    locks_->breakLock(port_);
  else if (request->method == "AdminUnlockPorts")
    locks_->breakAll();
  else if (locks_->heldByOther(port_, this))
    code = result::PortBusy;
  else
    return std::nullopt;
  // The session takes the inputs of a request answered here, even though it does not answer that
  // request itself.
  session_->takeInputs(request->inputs);
  return wire::encode(wire::MethodAnswer{request->sequence, code, {}});
}

void FrameService::restart() {
  reader_.clear();
  // A new session replaces the old one, and any partly received frame is dropped with it.
  session_ = std::make_unique<RegisterSession>(device_, linkInterface_);
}

void FrameService::forgetPartialFrame() { reader_.clear(); }

FrameService::Reply FrameService::receive(QByteArrayView bytes) {
  Reply reply;
  reader_.append(bytes);
  QByteArray payload;
  QString error;
  for (;;) {
    // The loop handles every complete frame in the buffer, so a single receive can answer several
    // frames.
    switch (reader_.next(payload, error)) {
      case frame::Reader::Status::NeedMore:
        return reply;
      case frame::Reader::Status::Error:
        // The caller learns at once that its bytes were spoilt, rather than by a timeout.
        reply.bytes += frame::encode(wire::encode(wire::ErrorAnswer{0, result::BadAnswer, error}));
        break;
      case frame::Reader::Status::Frame: {
        if (const auto answered = serverAnswer(payload)) {
          reply.bytes += frame::encode(*answered);
          break;
        }
        const QByteArray answer = session_->handlePayload(payload);
        if (answer.isEmpty()) {
          // A dropped link also discards any bytes already buffered after this frame.
          reader_.clear();
          reply.linkDropped = true;
          return reply;
        }
        reply.bytes += frame::encode(answer);
        break;
      }
    }
  }
}
