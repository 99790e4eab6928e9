#pragma once

#include "Tlv.h"

#include <vector>

class PrintedDocument;

// What a receipt's printed form shows of its records besides the items and sums: the agent's
// and supplier's details under an item, the buyer's contact, the additional attributes and
// a correction's basis at the foot. Read from the document the storage signed, so that the
// paper says what was signed.
namespace receipt_attributes {

// The items (1059) of a signed document, their structures decoded, in order.
std::vector<fiscal::TlvRecord> items(const fiscal::TlvDecoding& document);
// Under an item: the agent's sign and data, the supplier's name, INN and telephones.
void addItem(PrintedDocument& printed, const fiscal::TlvRecord& item);
// After the sums: a correction's type and basis, the buyer's telephone or e-mail, the user's
// additional attribute and the receipt's; the reason, for records that cannot be read.
void addReceipt(PrintedDocument& printed, const fiscal::TlvDecoding& document);

}  // namespace receipt_attributes
