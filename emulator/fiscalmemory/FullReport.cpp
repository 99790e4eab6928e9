/*
 * Paces a full fiscal report through the FullReportRun kept in the device. start prints the first
 * line and notes the clock, and advance prints whatever lines the elapsed time makes due.
 * interrupt first catches up, then marks the rest as done and prints the interruption mark. A
 * printer error at any step marks every line as printed, which ends the run.
 */
#include "FullReport.h"

#include "Device.h"
#include "DeviceCodePage.h"
#include "FiscalMemoryReports.h"
#include "ResultCodes.h"

#include <algorithm>

namespace full_report {
namespace {

std::int32_t printLines(Device& device, QStringList lines) {
  // Each line is converted to what the printer's code page can show, and the journal station is
  // used only when the printer has one.
  for (QString& line : lines) line = codepage::printable(line);
  const Stations stations{.receipt = true, .journal = device.printer.hasJournal()};
  return device.printer.print(stations, lines);
}

// Prints the lines up to due (not past the end); a printer that cannot print stops the
// report where it stands.
void printUpTo(Device& device, qsizetype due) {
  FullReportRun& run = device.fullReport;
  // A due past the end is clamped, and lines already printed are not printed again.
  due = std::min(due, run.lines.size());
  if (due <= run.printed) return;
  const std::int32_t code = printLines(device, run.lines.mid(run.printed, due - run.printed));
  run.printed = code == result::Ok ? due : run.lines.size();
}

}  // namespace

std::int32_t start(Device& device, const QStringList& lines) {
  FullReportRun& run = device.fullReport;
  run = {lines, 0, device.clock.now()};
  const std::int32_t code = printLines(device, lines.mid(0, 1));
  run.printed = code == result::Ok ? 1 : lines.size();
  return code;
}

void advance(Device& device) {
  FullReportRun& run = device.fullReport;
  if (!run.running()) return;
  const qint64 elapsedMs = run.startedAt.msecsTo(device.clock.now());
  // At ten lines a second, 2.5 seconds after start gives due = 1 + 2500·10/1000 = 26, so up to 26
  // lines are on paper.
  printUpTo(device, 1 + elapsedMs * LinesPerSecond / 1000);
}

std::int32_t interrupt(Device& device) {
  FullReportRun& run = device.fullReport;
  advance(device);
  if (!run.running()) {
    device.refusalReason = QStringLiteral("полный отчёт не печатается");
    return result::WrongMode;
  }
  run.printed = run.lines.size();
  return printLines(device, {fiscal_memory_reports::interruptionMark()});
}

}  // namespace full_report
