#include "UserFont.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the decoder of the register's font files. It refuses them, or
// reads metrics within the format's bounds from a file of exactly the size they give.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const auto font = user_font::decode(bytes);
  if (!font) return 0;
  if (font->charWidth < 4 || font->charWidth > 32 || font->charHeight < 8 || font->charHeight > 64)
    std::abort();
  if (qsizetype(size) != 8 + 256 * ((font->charWidth + 7) / 8) * font->charHeight) std::abort();
  return 0;
}
