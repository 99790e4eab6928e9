/*
 * Adapts a read and a write descriptor to BytePort: writes go through writeAll with a fixed
 * timeout, and reads fetch up to 512 bytes at a time into buffer_ and hand them out one by one
 * through next_.
 */
#include "DescriptorPort.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace {

// A line that takes no byte for this long counts as gone.
constexpr std::chrono::seconds WriteTimeout{10};

}  // namespace

DescriptorPort::DescriptorPort(int readFd, int writeFd, descriptor_io::WriteSome writeSome)
    : readFd_(readFd), writeFd_(writeFd), writeSome_(std::move(writeSome)) {
  if (!writeSome_)
    writeSome_ = [fd = writeFd_](const char* bytes, long count) {
      return long(::write(fd, bytes, std::size_t(count)));
    };
}

bool DescriptorPort::write(QByteArrayView bytes) {
  return descriptor_io::writeAll(writeFd_, bytes, descriptor_io::Clock::now() + WriteTimeout,
                                 writeSome_);
}

std::optional<std::uint8_t> DescriptorPort::read(std::chrono::milliseconds timeout) {
  const auto deadline = descriptor_io::Clock::now() + timeout;
  // The deadline is fixed once, so retries after EAGAIN or EINTR share one timeout; end of file or
  // any other error reports the line gone.
  while (next_ == buffer_.size()) {
    char chunk[512];
    const long count = ::read(readFd_, chunk, sizeof chunk);
    if (count > 0) {
      buffer_ = QByteArray(chunk, count);
      next_ = 0;
    } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
      return std::nullopt;
    } else if (!descriptor_io::waitFor(readFd_, POLLIN, deadline)) {
      return std::nullopt;
    }
  }
  return std::uint8_t(buffer_[next_++]);
}
