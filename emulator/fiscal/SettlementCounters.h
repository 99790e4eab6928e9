#pragma once

#include "Storage.h"
#include "Tlv.h"

// The counters of settlements the storage states in its reports: what it has signed,
// added up by kind of settlement, in the structures the format gives them.
namespace fiscal {

// The shift's totals (1194): the receipts and corrections since the shift opened.
TlvWriter shiftTotals(const Storage& storage);
// The storage's totals (1157): every receipt and correction of its life.
TlvWriter storageTotals(const Storage& storage);
// The totals of the receipts and corrections the OFD has not confirmed yet (1158).
TlvWriter unconfirmedTotals(const Storage& storage);

}  // namespace fiscal
