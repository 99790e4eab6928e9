#include "HexText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary text to the strict reader of typed hex. It refuses it with a reason and
// no bytes, or reads bytes that the canonical hex text gives back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const StrictHex parsed = parseHexStrict(text);
  if (!parsed.ok()) {
    if (!parsed.bytes.isEmpty()) std::abort();
    return 0;
  }
  if (parsed.bytes.isEmpty()) std::abort();
  const StrictHex again = parseHexStrict(bytesToHexText(parsed.bytes));
  if (!again.ok() || again.bytes != parsed.bytes) std::abort();
  return 0;
}
