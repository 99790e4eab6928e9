#pragma once

#include "CodeTable.h"

// How an item is paid for (tag 1214, "признак способа расчета"): 1 Предоплата 100% to
// 7 Оплата кредита.
const CodeTable<>& paymentMethodSigns();

inline constexpr std::int64_t FullPaymentMethod = 4;
