#pragma once

#include "CodeTable.h"

// The tax systems of tags 1055 (the one a receipt applies) and 1062 (the set a register is
// registered with), one bit each: 1 ОСН … 32 ПСН. They are the set the register accepts at
// registration and in a receipt. The names are the registration's; the caption is the
// short one of a narrow list ("УСНДМР").
const BitSetTable<>& taxSystems();

// ЕНВД ended in 2021: a register registered with it still reads it back and a receipt may
// name it, but the registration forms offer no box for it.
inline constexpr std::int64_t ImputedIncomeTax = 8;
