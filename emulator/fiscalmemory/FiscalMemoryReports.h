#pragma once

#include "FiscalMemory.h"

#include <QStringList>

struct Device;

// What the fiscal-memory model prints: its registration, the fiscal reports over a range
// of shifts (short: the totals; full: every shift, then the totals), the journal's short
// report and the inspector's operational report of the open shift.
namespace fiscal_memory_reports {

QStringList fiscalization(const Device& device, const fiscal_memory::Fiscalization& record);
QStringList fiscalReport(const Device& device, const std::vector<fiscal_memory::ShiftRecord>& range,
                         bool full);
QStringList journalReport(const Device& device,
                          const std::vector<fiscal_memory::ShiftRecord>& range);
QStringList operationalReport(const Device& device, int shiftNumber,
                              const fiscal_memory::Totals& totals);
// The last line of a full report stopped before its end.
QString interruptionMark();

// The totals of the shifts, type by type.
fiscal_memory::Totals sum(const std::vector<fiscal_memory::ShiftRecord>& range);

}  // namespace fiscal_memory_reports
