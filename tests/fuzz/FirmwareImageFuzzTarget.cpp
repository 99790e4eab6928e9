#include "FirmwareImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the decoder of firmware images. It either refuses them with a
// reason, or reads an image that, written again, gives the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const auto decoded = firmware_image::decode(bytes);
  if (const auto* reason = std::get_if<QString>(&decoded)) {
    if (reason->isEmpty()) std::abort();
    return 0;
  }
  const auto& image = std::get<FirmwareImage>(decoded);
  // The header's version is zero-padded; a written image pads it the same way.
  if (firmware_image::encode(image) != bytes) std::abort();
  return 0;
}
