#pragma once

#include <QDateTime>
#include <QStringList>

#include <cstdint>

struct Device;

// A full fiscal report takes the printer a while: its lines go on paper at the printer's
// pace, as the device clock runs, and InterruptFullReport stops it between two lines. It
// lives in the printer's volatile memory and does not outlive a restart.
struct FullReportRun {
  QStringList lines;
  qsizetype printed = 0;
  QDateTime startedAt;

  bool running() const { return printed < lines.size(); }
};

namespace full_report {

constexpr int LinesPerSecond = 10;

// Starts printing the report's lines; the first goes on paper at once.
std::int32_t start(Device& device, const QStringList& lines);
// Puts on paper the lines whose time has come; called before every command, so the tape
// keeps the order in which things were printed.
void advance(Device& device);
// Stops the running report after the lines printed by now and prints the interruption
// mark; WrongMode, with the reason, when no full report runs.
std::int32_t interrupt(Device& device);

}  // namespace full_report
