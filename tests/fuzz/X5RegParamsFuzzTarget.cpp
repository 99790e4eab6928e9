#include "FeroxError.h"
#include "X5File.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the reader of the retail chain's registration-parameter files.
// A file it takes must give a record the registration can state (one tax system of the
// six), and reading the same bytes again must give the same record; a file it refuses
// must leave the record as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  Enrolla::TRegParams params;
  params.User = QStringLiteral("before");
  try {
    Enrolla::ParseX5RegParams(bytes, params);
  } catch (const FeroxError&) {
    if (params.User != u"before") std::abort();
    return 0;
  }
  if (params.TaxSystem == 0 || (params.TaxSystem & ~0x3F) != 0 ||
      (params.TaxSystem & (params.TaxSystem - 1)) != 0)
    std::abort();
  if (params.WorkModeEx == Enrolla::NotSetByte) std::abort();
  Enrolla::TRegParams again;
  Enrolla::ParseX5RegParams(bytes, again);
  if (again.User != params.User || again.OFDPort != params.OFDPort) std::abort();
  return 0;
}
