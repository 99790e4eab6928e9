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

// The body and the records the caller sent, with the tags the storage fills itself added
// where they left them out (the format version, the user's and the register's details, the
// shift's and the storage's counters and totals, the OFD queue, the storage's warnings),
// as the storage signs them: without the tags the version has no place for in the document
// (structures' members alike) and with texts of a fixed length padded to it. number is the
// number the document will have.
QByteArray completeBody(const Storage& storage, DocumentType type, int version,
                        std::uint32_t number, const QDateTime& now, const QByteArray& body,
                        const QByteArray& sent);

// The records the document's printed form shows besides those the storage signs: the
// details the format prints only (the user's name and address in shift reports).
QByteArray printedOnlyRecords(const Storage& storage, DocumentType type, int version,
                              const QByteArray& records);

// The records sent into a correction receipt with its basis's parts (1177, 1178, 1179)
// gathered into the basis (1174), as a caller sends them one by one; other records, and
// those of other documents, as they are.
QByteArray withCorrectionBasis(DocumentType type, const QByteArray& sent);

// The first of the records the version forbids in such a document.
std::optional<std::uint16_t> forbiddenTag(DocumentType type, int version,
                                          const QByteArray& records);
// Whether the records, a receipt's, leave its tax system (1055) unsaid while the register
// was registered with several: the format lets a receipt leave it out only when there is
// one to go without saying.
bool taxSystemUnsaid(const Storage& storage, DocumentType type, const QByteArray& records);

// The first tag the version requires of such a document that the records lack.
std::optional<std::uint16_t> missingTag(DocumentType type, int version, const QByteArray& records);

}  // namespace fiscal
