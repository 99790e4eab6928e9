#pragma once

#include "Receipt.h"

#include <cstdint>
#include <optional>

class PropertyBag;
struct Device;

// Adding operations to the open receipt, for the classic and the newer formats alike.
namespace receipt_editing {

// Opens an empty receipt, a correction receipt when asked, once the shift is fresh and the
// storage can take the receipt.
std::int32_t open(Device& device, const PropertyBag& in, ReceiptType type, bool correction);

// Adds the line and commits the receipt. An item goes into the open receipt of its type,
// or opens one when none is open (the shift fresh, the storage able to take the
// receipt); the cancelling of an item, discounts and charges need an open receipt (of the
// given type, when one is given). Refused: another type (141), a cancelling or discount
// beyond the receipt (140, 90), a full receipt (102), a sum past the largest amount (51).
std::int32_t add(Device& device, const PropertyBag& in, std::optional<ReceiptType> type,
                 ReceiptLine line);

}  // namespace receipt_editing
