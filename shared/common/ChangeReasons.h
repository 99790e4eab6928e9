#pragma once

#include "CodeTable.h"

#include <bit>

// Why a registered register is re-registered: a set of reasons held as one unsigned
// 32-bit number, bit n standing for reason number n + 1. Bits 0 to 21 and bit 31 carry
// a reason; bits 22 to 30 carry none.
using ChangeReasonSet = std::uint32_t;

struct ChangeReason {
  std::int64_t code;  // the reason's bit in the set: 1 << bit()
  QStringView text;

  int bit() const { return std::countr_zero(std::uint64_t(code)); }
  int number() const { return bit() + 1; }
};

// Every reason, in table order (reasons 1 to 22, then 32).
const BitSetTable<ChangeReason>& changeReasons();

// How the reason dialog captions a reason: "1. Замена фискального накопителя".
QString changeReasonCaption(const ChangeReason& reason);

// The texts of the reasons in the set, in table order, as reports list them; bits that
// carry no reason are left out.
QStringList changeReasonTexts(ChangeReasonSet set);
