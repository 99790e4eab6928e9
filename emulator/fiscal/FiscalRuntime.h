#pragma once

#include "FiscalSettings.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What the fiscal storage holds outside the state store: its settings, a document being
// read out record by record (FNRequestFiscalDocumentTLV, FNReadFiscalDocumentTLV) and an
// archive reading (FNBeginReadArchive, FNReadArchiveItem), which, as on a device, do not
// outlive a restart.
struct FiscalRuntime {
  struct Reading {
    std::vector<QByteArray> records;  // each a whole record: tag, length, value
    std::size_t next = 0;
  };

  // The archive as it stood when its reading began: documents issued later are not part
  // of it.
  struct ArchiveReading {
    std::uint32_t lastNumber = 0;
  };

  FiscalStorageSettings settings;
  std::optional<Reading> reading;
  std::optional<ArchiveReading> archive;
};
