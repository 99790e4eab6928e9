#pragma once

#include "FiscalStorage.h"

#include <cstdint>

class StateChange;
struct Device;
struct Receipt;

namespace marking {

// Forms the sale notification of the receipt's marked items, when it has any, in the
// change that issues its document: Ok or the code that refuses the receipt.
std::int32_t notifyMarkedSale(const Device& device, StateChange& change, const Receipt& receipt,
                              const fiscal::IssuedDocument& document);

}  // namespace marking
