#pragma once

#include "FiscalSettings.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// What the fiscal storage holds outside the state store: its settings, a document being
// read out record by record (FNRequestFiscalDocumentTLV, FNReadFiscalDocumentTLV), an
// archive reading (FNBeginReadArchive, FNReadArchiveItem) and the callers' sessions that
// hold the OFD exchange suspended. None outlives a restart, as on a device: a suspension is
// a caller's switch for as long as it is connected, not the register's state.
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

  // A reading of the sale notifications (FNBeginReadNotifications): the notification
  // being read and how far; reading runs on through the notifications in turn.
  struct NotificationReading {
    std::uint32_t number = 0;
    qsizetype offset = 0;
  };

  FiscalStorageSettings settings;
  std::optional<Reading> reading;
  std::optional<ArchiveReading> archive;
  std::optional<NotificationReading> notificationReading;
  std::set<std::uint64_t> exchangeSuspendedBy;
};
