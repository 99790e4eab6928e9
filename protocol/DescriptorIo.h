#pragma once

#include <QByteArrayView>

#include <chrono>
#include <functional>

// Waiting on and writing to non-blocking file descriptors, with a deadline.
namespace descriptor_io {

using Clock = std::chrono::steady_clock;

// Waits for the descriptor to become ready for events; false when the deadline passed.
bool waitFor(int fd, short events, Clock::time_point deadline);

// Writes some of the bytes as write(2) does (a socket wants send(2) instead).
using WriteSome = std::function<long(const char* bytes, long count)>;

// False when the bytes could not all be written by the deadline.
bool writeAll(int fd, QByteArrayView bytes, Clock::time_point deadline, const WriteSome& writeSome);

}  // namespace descriptor_io
