#include "FeroxError.h"
#include "Gs1Parser.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the marking-code parser: it classifies them or refuses them
// with its result, and every offset it reports lies inside the code.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView code(reinterpret_cast<const char*>(data), qsizetype(size));
  TMarkingDesc desc;
  const int result = parse_gs1(code, desc);
  if (result != Gs1Ok && result != Gs1UnknownAi && result != Gs1Truncated && result != Gs1EmptyValue &&
      result != Gs1BadFurCode)
    std::abort();
  if (result == Gs1Ok) {
    for (const std::uint16_t offset : {desc.kiz_id_offset, desc.expdate_offset, desc.serial_offset,
                                       desc.kpkiz_id_offset, desc.kpkiz_sign_offset, desc.up_offset})
      if (offset + 2 > qsizetype(size)) std::abort();
    if (desc.serial_offset + 2 + desc.serial_size > qsizetype(size)) std::abort();
    if (desc.up_offset + 2 + desc.up_size > qsizetype(size)) std::abort();
  }
  try {
    const QString gtin = GetGTIN(QString::fromLatin1(code));
    if (!gtin.isEmpty() && gtin.size() != 14) std::abort();
  } catch (const FeroxError& error) {
    if (error.message().isEmpty()) std::abort();
  }
  return 0;
}
