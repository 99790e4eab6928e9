#pragma once

#include <QString>

#include <cstdint>

// What the status loop shows from its three counters. Every figure is defined for any
// counts, a loop stopped before its first repetition or inside its first millisecond
// included: a figure with nothing to divide by is 0.
struct LoopStatistics {
  std::uint32_t repetitions = 0;
  std::uint32_t errors = 0;
  std::uint32_t elapsedMs = 0;

  std::uint32_t commandsPerSecond() const;
  double errorPercent() const;
  std::uint32_t testSeconds() const { return elapsedMs / 1000; }
  std::uint32_t meanCommandMs() const;
  // The error percentage as the page shows it, "12.50".
  QString errorPercentText() const;
};
