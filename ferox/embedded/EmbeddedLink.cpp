/*
 * Passes frames to the virtual register in this process. open makes a RegisterSession on the
 * shared register of stateDir_ and close drops it. exchange takes the payload out of one frame,
 * hands it to the session and runs the answer, framed again, through AnswerCollector as if it came
 * from a line. Each failure on the way gives the collector's no-answer reply.
 */
#include "EmbeddedLink.h"

#include "AnswerCollector.h"
#include "RegisterSession.h"
#include "SharedRegister.h"

#include "ResultCodes.h"

EmbeddedLink::EmbeddedLink(QString stateDir) : stateDir_(std::move(stateDir)) {}

EmbeddedLink::~EmbeddedLink() = default;

std::int32_t EmbeddedLink::open() {
  try {
    // Any std::exception raised while the session is made is reported as an unavailable port.
    session_ = std::make_unique<RegisterSession>(sharedRegister(stateDir_));
  } catch (const std::exception&) {
    // The register's state folder cannot be opened or read.
    return result::PortUnavailable;
  }
  return result::Ok;
}

void EmbeddedLink::close() { session_.reset(); }

LinkReply EmbeddedLink::exchange(QByteArrayView frame, std::chrono::milliseconds) {
  AnswerCollector answer;
  // An exchange before open or after close gets no answer.
  if (!session_) return answer.noAnswer();
  frame::Reader request;
  request.append(frame);
  QByteArray payload;
  QString error;
  // Only the first complete frame is used; bytes after it are ignored.
  if (request.next(payload, error) != frame::Reader::Status::Frame) return answer.noAnswer();
  const QByteArray answerPayload = session_->handlePayload(payload);
  if (answerPayload.isEmpty()) return answer.noAnswer();
  // An answer the collector cannot take in also ends as no answer.
  return answer.feed(frame::encode(answerPayload)).value_or(answer.noAnswer());
}
