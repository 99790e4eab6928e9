#pragma once

#include "CheckResults.h"
#include "MarkingCode.h"

#include <QByteArray>

#include <cstdint>
#include <variant>

struct Device;
struct ReceiptLine;
class StateChange;

// Putting a code on the item last registered in the open receipt: a code of marked goods
// only with the check result the caller accepted for it, which it then uses up.
namespace marking::item_codes {

// The record (1163) of a code as an item carries it: one member named by the code's kind.
QByteArray productCodeRecord(const MarkingCode& code);

// Puts the code on the last item and stages the receipt in change: Ok or the refusing
// code (with the reason in device.refusalReason).
std::int32_t attach(Device& device, StateChange& change, const MarkingCode& code);

// The older format's item code (1162): the marking type in two bytes, most significant
// first, then its data.
std::int32_t attachLegacy(Device& device, StateChange& change, const QByteArray& value);

}  // namespace marking::item_codes
