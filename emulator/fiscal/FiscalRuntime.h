#pragma once

#include "FiscalSettings.h"

#include <QByteArray>

#include <cstddef>
#include <optional>
#include <vector>

// What the fiscal storage holds outside the state store: its settings, and a document
// being read out record by record (FNRequestFiscalDocumentTLV, FNReadFiscalDocumentTLV),
// which, as on a device, does not outlive a restart.
struct FiscalRuntime {
  struct Reading {
    std::vector<QByteArray> records;  // each a whole record: tag, length, value
    std::size_t next = 0;
  };

  FiscalStorageSettings settings;
  std::optional<Reading> reading;
};
