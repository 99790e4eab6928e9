#include "OfdMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the reader of the OFD's messages, as the register reads an
// answer from the network and the test OFD server a document. A message that reads writes
// back to the same bytes, and a confirmation read from it matches its header.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ofd_message;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const auto length = expectedLength(bytes);
  if (length && (*length < SessionHeaderSize || *length > LongestMessage)) std::abort();
  const auto decoded = decode(bytes);
  const auto* message = std::get_if<Message>(&decoded);
  if (!message) return 0;
  if (message->storageSerial.size() != 16 || message->documentNumber > 0xFFFFFF) std::abort();
  const auto again = decode(encode(*message));
  const auto* same = std::get_if<Message>(&again);
  if (!same || same->records != message->records || same->trailer != message->trailer ||
      same->documentNumber != message->documentNumber)
    std::abort();
  const auto confirmation = readConfirmation(*message);
  if (const auto* read = std::get_if<Confirmation>(&confirmation)) {
    if (read->documentNumber != message->documentNumber ||
        read->storageSerial != message->storageSerial)
      std::abort();
    if (!read->operatorSign.isEmpty() && read->operatorSign.size() != 18) std::abort();
  }
  return 0;
}
