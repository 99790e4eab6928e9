#pragma once

class StateChange;

// General clearing: the register's totals back to where they stood before its first
// sale. Every register goes to zero, the shift's and the kept ones alike (cash in hand,
// the non-resettable totals, the counters since the start of work); the reports kept in
// the buffer are dropped and the next shift opened is number 1. The caller makes sure
// the shift is closed and the storage holds no fiscal documents.
void clearTotals(StateChange& change);
