#include "FeroxError.h"
#include "Tlv.h"
#include "TlvHexInput.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary text to the reader of typed TLV: it either refuses the text with a
// message, or gives bytes that are a whole list of records.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    const QByteArray bytes = tlvFromHexText(text);
    if (bytes.isEmpty() || !fiscal::TlvReader::decodeNested(bytes).ok()) std::abort();
  } catch (const FeroxError& error) {
    if (error.message().isEmpty()) std::abort();
  }
  return 0;
}
