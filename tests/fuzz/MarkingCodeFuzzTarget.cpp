#include "MarkingCode.h"
#include "MarkingCrypto.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the register's classifier of item codes. It refuses only an
// empty code or one too long; any other is a code of some kind whose parts lie within it,
// and the storage's check of it never calls a forged signature right.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const auto code = marking::classify(bytes);
  if (!code) {
    if (!bytes.isEmpty() && bytes.size() <= marking::MaxCodeLength) std::abort();
    return 0;
  }
  if (code->bytes != bytes) std::abort();
  for (const QByteArray* part : {&code->gtin, &code->serial, &code->keyId, &code->cryptoTail})
    if (!part->isEmpty() && !code->bytes.contains(*part)) std::abort();
  const auto check = marking::crypto::checkLocally(*code, QStringLiteral("9990000000001234"));
  if (check.positive() &&
      code->cryptoTail != marking::crypto::signature(QStringLiteral("9990000000001234"), code->gtin,
                                                     code->serial, code->cryptoTail.size()))
    std::abort();
  return 0;
}
