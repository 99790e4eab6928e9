#include "Tlv.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Records written again, structures from their nested records: a whole input read by the
// decoder must come back byte for byte.
QByteArray written(const std::vector<fiscal::TlvRecord>& records) {
  fiscal::TlvWriter writer;
  for (const fiscal::TlvRecord& record : records) {
    const QByteArray value = record.nested.empty() ? record.value : written(record.nested);
    if (value != record.value) std::abort();
    writer.addBytes(record.tag, value);
  }
  return writer.bytes();
}

}  // namespace

// Hands arbitrary bytes to the decoder of the fiscal data format's records. It either
// refuses them with a reason and no records, or reads them whole.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const fiscal::TlvDecoding decoded = fiscal::TlvReader::decodeNested(bytes);
  if (!decoded.ok()) {
    if (!decoded.records.empty()) std::abort();
    return 0;
  }
  if (written(decoded.records) != bytes) std::abort();
  return 0;
}
