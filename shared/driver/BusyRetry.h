#pragma once

#include "ResultCodes.h"

#include <chrono>
#include <cstdint>
#include <functional>

// A register still busy with an earlier command answers 80 ("Идет печать предыдущей
// команды") or 75 ("Ожидание окончания печати"); the same call may succeed a moment later.
constexpr bool isBusyResult(std::int32_t resultCode) {
  return resultCode == result::PrinterBusy80 || resultCode == result::PrinterBusy75;
}

// A busy register is asked again after a pause, a bounded number of times, so that one
// that stays busy ends in its busy error instead of holding the program for ever.
inline constexpr int BusyAttempts = 100;
inline constexpr std::chrono::milliseconds BusyPause{50};

// Makes the call, and repeats it while it answers busy, at most `attempts` times in all
// with BusyPause between attempts; returns the last result.
std::int32_t callWhileBusy(const std::function<std::int32_t()>& call, int attempts = BusyAttempts);

// How the wait between attempts is spent: a sleep of the calling thread unless replaced.
// Returns the wait installed before; an empty one restores the sleep.
using BusyWait = std::function<void(std::chrono::milliseconds)>;
BusyWait setBusyWait(BusyWait wait);
