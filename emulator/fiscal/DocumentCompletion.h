#pragma once

#include "FiscalStorage.h"
#include "Storage.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <optional>

// How the storage makes a caller's records into a document of its format version: it
// adds the tags it knows from its own state, drops the register's tags the version does
// not have, and finds what the caller sent against the rules or left out.
namespace fiscal {

// The format version a document is written in: a registration's own (its tag 1209), any
// other document's that of the registration the storage works under.
int documentFormatVersion(const Storage& storage, DocumentType type, const QByteArray& body);

// The body with the tags the storage fills itself added where the caller left them out
// (the format version, the user's details, the shift's counters and totals, the tax system, the
// storage's warnings) and the tags the version does not know removed, items' included.
// number is the number the document will have; nothing sent by the caller is added again.
QByteArray completeBody(const Storage& storage, DocumentType type, int version,
                        std::uint32_t number, const QDateTime& now, const QByteArray& body,
                        const QByteArray& sent);

// The records sent into a correction receipt with its basis's parts (1177, 1178, 1179)
// gathered into the basis (1174), as a caller sends them one by one; other records, and
// those of other documents, as they are.
QByteArray withCorrectionBasis(DocumentType type, const QByteArray& sent);

// The first of the records the version forbids in such a document.
std::optional<std::uint16_t> forbiddenTag(DocumentType type, int version,
                                          const QByteArray& records);
// The first tag the version requires of such a document that the records lack.
std::optional<std::uint16_t> missingTag(DocumentType type, int version, const QByteArray& records);

}  // namespace fiscal
