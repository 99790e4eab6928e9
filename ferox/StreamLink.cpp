/*
 * Sends one frame over an open non-blocking file descriptor and collects its answer. Leftover
 * input is drained, the frame is written by the deadline, and reads feed an AnswerCollector until
 * it yields a reply or end of stream, a read error or the deadline ends the wait. The
 * DescriptorPort made in adopt writes through the same writeSome, so a subclass override covers
 * both paths.
 */
#include "StreamLink.h"

#include "AnswerCollector.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

using descriptor_io::Clock;

StreamLink::~StreamLink() { StreamLink::close(); }

void StreamLink::adopt(int fd) {
  close();
  fd_ = fd;
  port_ = std::make_unique<DescriptorPort>(
      fd, fd, [this](const char* bytes, long count) { return writeSome(bytes, count); });
}

void StreamLink::close() {
  port_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

long StreamLink::writeSome(const char* bytes, long count) { return ::write(fd_, bytes, count); }

// An answer that arrived after its request timed out must not be taken for the answer
// to the next request.
void StreamLink::discardStaleInput() {
  char buffer[4096];
  // Stops at end of stream, or when the non-blocking read finds nothing left and returns -1.
  while (::read(fd_, buffer, sizeof buffer) > 0) {
  }
}

bool StreamLink::writeAll(QByteArrayView frame, Clock::time_point deadline) {
  return descriptor_io::writeAll(fd_, frame, deadline, [this](const char* bytes, long count) {
    return writeSome(bytes, count);
  });
}

LinkReply StreamLink::exchange(QByteArrayView frame, std::chrono::milliseconds timeout) {
  AnswerCollector answer;
  if (fd_ < 0) return answer.noAnswer();
  const auto deadline = Clock::now() + timeout;
  discardStaleInput();
  if (!writeAll(frame, deadline)) return answer.noAnswer();
  char buffer[4096];
  for (;;) {
    // A read of 0 bytes means the peer closed the stream. EAGAIN means nothing has arrived yet, so
    // poll waits for input up to the deadline, and EINTR simply retries.
    const long count = ::read(fd_, buffer, sizeof buffer);
    if (count > 0) {
      if (auto reply = answer.feed(QByteArrayView(buffer, count))) return *reply;
    } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
      return answer.noAnswer();
    } else if (!descriptor_io::waitFor(fd_, POLLIN, deadline)) {
      return answer.noAnswer();
    }
  }
}
