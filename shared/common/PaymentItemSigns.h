#pragma once

#include "CodeTable.h"

// What an item settles for (tag 1212, "признак предмета расчета"): 1 Товар to 27 Выдача ДС,
// and the marked products 30 to 33; 28 and 29 are not used. The test receipts page keeps
// its own older caption of 18 ("Курортный сбор").
const CodeTable<>& paymentItemSigns();

inline constexpr std::int64_t GoodsItemSign = 1;

// Whether the subject is a marked product (30 to 33), the only ones a status is given to.
bool isMarkedSubject(std::int64_t paymentItemSign);
