#include "FeroxError.h"
#include "OFDTemplate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the reader of the OFD templates. A template it takes must be
// written back as one that reads the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  Enrolla::OFDTemplate fields;
  try {
    fields = Enrolla::ParseOFDTemplate(bytes);
  } catch (const FeroxError&) {
    return 0;
  }
  if (Enrolla::ParseOFDTemplate(Enrolla::OFDTemplateXml(fields)) != fields) std::abort();
  return 0;
}
