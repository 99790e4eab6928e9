#pragma once

#include "BytePort.h"
#include "DescriptorIo.h"

#include <QByteArray>

// A byte line over non-blocking file descriptors it does not own: a serial line or
// socket (one descriptor both ways) or a pair of pipes.
class DescriptorPort : public BytePort {
 public:
  // writeSome writes to writeFd; plain write(2) when none is given.
  DescriptorPort(int readFd, int writeFd, descriptor_io::WriteSome writeSome = {});

  bool write(QByteArrayView bytes) override;
  std::optional<std::uint8_t> read(std::chrono::milliseconds timeout) override;

 private:
  int readFd_;
  int writeFd_;
  descriptor_io::WriteSome writeSome_;
  QByteArray buffer_;
  qsizetype next_ = 0;
};
