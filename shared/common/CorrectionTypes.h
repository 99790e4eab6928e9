#pragma once

#include "CodeTable.h"

// Why a correction receipt is made (tag 1173): 0 of the user's own accord, 1 by a tax
// authority's order. The register prints the name in capitals; the pages' lists keep
// their own caption of "самостоятельно", as their users know it (a Latin "C" and a blank
// at its end included).
const CodeTable<>& correctionTypes();

inline constexpr std::int64_t SelfMadeCorrection = 0;
inline constexpr std::int64_t CorrectionByOrder = 1;
