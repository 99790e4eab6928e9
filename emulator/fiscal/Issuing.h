#pragma once

#include "FiscalStorage.h"
#include "Storage.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <variant>

class StateChange;
struct Device;

namespace fiscal {

// A document the storage would not sign: the result code and, in Russian, which tag made
// it refuse.
struct Refusal {
  std::int32_t code;
  QString reason;
};

// Keeps the refusal's reason for the caller of the command and gives its code.
std::int32_t reportRefusal(Device& device, const Refusal& refusal);

// A tag as refusals name it: its number and, when the catalogue holds it, its name.
QString describedTag(std::uint16_t number);

// Whether an item of a receipt under the storage's registration may carry the tag: 0, or
// FNForbiddenTag with the reason kept for the caller when the format version gives an item
// no place for it.
std::int32_t checkItemTag(Device& device, std::uint16_t number);

// Whether the storage has room for one more document at the device time now: Ok, or
// the code of what stops it (time before the last document, archive full, storage
// expired, a document waiting too long for the OFD).
std::int32_t checkRoom(const Storage& storage, const QDateTime& now);

// Adds a document to change: the body completed and trimmed to the format version of
// the registration (DocumentCompletion.h), the records the caller sent into it, then the
// storage's serial number, (for documents after the registration) the user's INN and the
// registration number, the document's number and date-time, and the fiscal sign over all
// of them. The caller has checked that the storage may take it. Refused, with change left
// as it was, when the sent records hold a tag the version forbids in such a document (11)
// or the document would lack a tag the version requires (9); the reason names the tag.
std::variant<Refusal, IssuedDocument> appendDocument(const Storage& storage, StateChange& change,
                                                     DocumentType type, const QDateTime& now,
                                                     const QByteArray& body,
                                                     const QByteArray& sent);

}  // namespace fiscal
