#pragma once

#include "TestReceiptPlan.h"

#include <cstdint>
#include <functional>

class TDriver;

// The multi-receipt load test ("Тестовые чеки") without its window: under the port lock it
// cancels a receipt left open, then runs shift after shift of receipts whose values the
// settings draw, and closes each shift when asked to. A busy register is asked again; any
// other refusal ends the run with SilentAbort, the register's code left for the page to show.
// The port is unlocked however the run ends.

// The tax rates the test lists and draws from: the first six of the driver's order, those
// the register's tax groups hold.
inline constexpr int MultiReceiptTaxCount = 6;

struct MultiReceiptSettings {
  TTestReceiptParams receipts;
  // Each closed receipt is looked up in the storage, with the storage's exchange status.
  bool requestDocument = false;
  // Seeds the values drawn at random: the page takes the clock, a test its own number, so
  // that one seed always draws the same receipts.
  std::uint32_t seed = 0;
};

struct MultiReceiptProgress {
  int shifts = 0;
  int receipts = 0;
};

struct MultiReceiptHooks {
  // True once the user asked the run to stop; asked at the start of each shift and before
  // each item. A stop before an item leaves its receipt open; the next run cancels it.
  std::function<bool()> stopRequested;
  // Lets pending events run after each item and each receipt; false when the run must end
  // because its window closed.
  std::function<bool()> processEvents;
  // The shifts and receipts done so far, after each receipt and each shift.
  std::function<void(const MultiReceiptProgress&)> progress;
};

// Runs the test; false when a stop ended it early.
bool runMultiReceiptTest(TDriver& driver, const MultiReceiptSettings& settings,
                         const MultiReceiptHooks& hooks);
