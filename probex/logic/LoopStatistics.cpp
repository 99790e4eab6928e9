/*
 * Derives the status-loop figures from its counters, and each division returns 0 when its divisor
 * is 0.
 */
#include "LoopStatistics.h"

std::uint32_t LoopStatistics::commandsPerSecond() const {
  if (elapsedMs == 0) return 0;
  // The product is taken in 64 bits so that repetitions × 1000 cannot overflow; for example, 5000
  // repetitions in 2500 ms give 2000.
  return std::uint32_t(std::uint64_t(repetitions) * 1000 / elapsedMs);
}

double LoopStatistics::errorPercent() const {
  if (repetitions == 0) return 0;
  return double(errors) * 100 / repetitions;
}

std::uint32_t LoopStatistics::meanCommandMs() const {
  if (repetitions == 0) return 0;
  return elapsedMs / repetitions;
}

QString LoopStatistics::errorPercentText() const {
  return QString::asprintf("%.2f", errorPercent());
}
