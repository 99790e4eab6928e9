#pragma once

#include "Storage.h"
#include "Tlv.h"

// The shift's totals counters: what the storage has signed since the shift opened, added
// up by kind of settlement, as the shift-closing report of the newer formats states them.
namespace fiscal {

// The value of tag 1194: the number of receipts (1134), then for each operation type
// (income, its return, expense, its return: 1129 to 1132) the number of receipts and
// their sums by payment and by VAT rate; the corrections counted alike under 1133.
TlvWriter shiftTotals(const Storage& storage);

}  // namespace fiscal
