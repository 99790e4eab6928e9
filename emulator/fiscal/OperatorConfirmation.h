#pragma once

#include "Issuing.h"
#include "StoredDocument.h"

#include <cstdint>
#include <variant>

struct Device;

namespace fiscal {

// The OFD's confirmation of a document the OFD has confirmed (DocumentType 7): the
// document's number and the storage's serial number, the ticket's date-time, the OFD's
// INN as the registration names it and the OFD's sign from the ticket. The storage keeps
// the ticket and builds the confirmation from it; the confirmation carries the document's
// number and takes none of its own. FNNoData before the ticket or for no such document;
// FNBadParameters when the registration names no OFD, so the confirmation would lack its
// INN, with the reason in words for the caller.
std::variant<Refusal, StoredDocument> operatorConfirmation(const Device& device,
                                                           std::uint32_t number);

}  // namespace fiscal
