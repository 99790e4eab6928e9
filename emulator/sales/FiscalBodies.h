#pragma once

#include "Receipt.h"
#include "ReceiptTotals.h"
#include "Tlv.h"

#include <optional>

struct Device;

// The bodies (TLV records) of the fiscal documents the sales area issues; the storage
// adds its own tags (numbers, date-time, registration details).
namespace fiscal_bodies {

// Cashier's name (tag 1021) from the operators table.
QString cashierName(const Device& device, int operatorNumber);

fiscal::TlvWriter shift(const Device& device, int operatorNumber, int shiftNumber);
fiscal::TlvWriter receipt(const Device& device, const Receipt& receipt, const ReceiptTotals& totals,
                          const Settlement& settlement, std::optional<int> taxSystem);

// Where each payment type goes in the document: 1 cash, 2 and 6-13 electronic, 3 and 14
// prepayment, 4 and 15 credit, 5 and 16 counter-provision.
enum class PaymentKind { Cash, Electronic, Prepayment, Credit, CounterProvision };
PaymentKind paymentKind(int paymentType);

}  // namespace fiscal_bodies
