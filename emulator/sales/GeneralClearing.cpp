/*
 * Clears the registers, empties the report buffer and restarts shift numbering, all in one change.
 */
#include "GeneralClearing.h"

#include "ReportBuffer.h"
#include "SalesRegisters.h"
#include "Shift.h"

void clearTotals(StateChange& change) {
  registers::clearAll(change);
  report_buffer::save(change, {});
  shift::restartNumbering(change);
}
