#include "XmodemBlock.h"
#include "XmodemReceiver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the block decoder and to a receiver. The decoder either refuses
// them with a reason or reads a block that, written again, gives the same bytes; the
// receiver never keeps more than its limit and answers only with its control bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const auto decoded = xmodem::decodeBlock(bytes);
  if (const auto* reason = std::get_if<QString>(&decoded)) {
    if (reason->isEmpty()) std::abort();
  } else {
    const auto& block = std::get<xmodem::Block>(decoded);
    if (xmodem::encodeBlock(block.number, block.data) != bytes) std::abort();
  }
  xmodem::Receiver receiver({4 * xmodem::DataSize, 3, 3});
  for (qsizetype offset = 0; offset < bytes.size() && !receiver.finished(); offset += 40) {
    const QByteArray reply = receiver.feed(
        QByteArrayView(bytes).sliced(offset, std::min<qsizetype>(40, bytes.size() - offset)));
    for (const char c : reply)
      if (!QByteArray("\x06\x15\x18" "C", 4).contains(c)) std::abort();
    if (offset % 200 == 0) receiver.silence();
  }
  if (receiver.data().size() > 4 * xmodem::DataSize) std::abort();
  return 0;
}
