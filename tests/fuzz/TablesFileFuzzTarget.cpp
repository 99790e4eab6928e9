#include "TablesFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary bytes to the reader of the tables file. It refuses them with a reason
// and no rows, or reads rows that, written again and read back, are the same rows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const tables_file::Reading reading = tables_file::read(bytes);
  if (!reading.ok()) {
    if (!reading.rows.empty()) std::abort();
    return 0;
  }
  const tables_file::Reading again = tables_file::read(tables_file::write(reading.rows));
  if (!again.ok() || again.rows.size() != reading.rows.size()) std::abort();
  for (std::size_t i = 0; i < reading.rows.size(); ++i) {
    const tables_file::Row& a = reading.rows[i];
    const tables_file::Row& b = again.rows[i];
    if (a.table != b.table || a.row != b.row || a.field != b.field || a.name != b.name ||
        a.value != b.value)
      std::abort();
  }
  return 0;
}
