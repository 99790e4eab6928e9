#pragma once

#include "FiscalStorage.h"
#include "Storage.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>

class StateChange;

namespace fiscal {

// Whether the storage has room for one more document at the device time now: Ok, or
// the code of what stops it (time before the last document, archive full, storage
// expired, a document waiting too long for the OFD).
std::int32_t checkRoom(const Storage& storage, const QDateTime& now);

// Adds a document to change: the records, then the storage's serial number, (for
// documents after the registration) the user's INN and the registration number, the
// document's number and date-time, and the fiscal sign over all of them. The caller has
// checked that the storage may take it.
IssuedDocument appendDocument(const Storage& storage, StateChange& change, int type,
                              const QDateTime& now, const QByteArray& records);

}  // namespace fiscal
