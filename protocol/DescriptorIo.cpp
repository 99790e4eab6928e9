/*
 * Blocking helpers on non-blocking descriptors: waitFor polls one descriptor until it is ready or
 * the deadline passes, and writeAll loops a caller-given partial write, waiting for room whenever
 * the write would block.
 */
#include "DescriptorIo.h"

#include <cerrno>

#include <poll.h>

namespace descriptor_io {

bool waitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    // Rounding up keeps a remainder under a millisecond from becoming a zero, non-waiting poll.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd request{fd, events, 0};
    const int ready = ::poll(&request, 1, int(left.count()));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool writeAll(int fd, QByteArrayView bytes, Clock::time_point deadline,
              const WriteSome& writeSome) {
  qsizetype written = 0;
  while (written < bytes.size()) {
    const long count = writeSome(bytes.data() + written, long(bytes.size() - written));
    if (count > 0) {
      written += count;
    } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    } else if (!waitFor(fd, POLLOUT, deadline)) {
      return false;
    }
  }
  return true;
}

}  // namespace descriptor_io
