#include "FnArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the reader of the archive report. It refuses them with a reason
// and no documents, or reads documents that, written again, give back the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const fn_archive::Decoding decoding = fn_archive::decode(bytes);
  if (!decoding.ok()) {
    if (!decoding.archive.documents.empty()) std::abort();
    return 0;
  }
  if (fn_archive::encode(decoding.archive) != bytes) std::abort();
  return 0;
}
