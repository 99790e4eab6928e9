#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class TDriver;

// Reading every register of a kind into a listing, one line per register, the way the
// register pages show them. A sweep ends at the end of the range, at a stop the user
// asked for, or at a failing read; the last two add their message as the listing's
// last line. Any other error (a failure of the call mechanism) propagates.

// What a sweep writes to and how it learns that the user wants it to stop.
struct SweepListing {
  std::function<void(const QString& line)> addLine;
  // Asked before each register.
  std::function<bool()> stopRequested;
  // Run after each register, so that the user can press the stop button meanwhile.
  std::function<void()> processEvents;
};

// Operation registers 0 to 255, GetOperationReg. Result 51 (no such register) ends the
// sweep quietly. Counters spanning two registers show their total on the high one.
void AddAllOperationRegisters(TDriver& driver, const SweepListing& listing);
// Cash registers 0 to 255, GetCashReg, amounts.
void AddAllCashRegisters(TDriver& driver, const SweepListing& listing);
// Extended cash registers 4096 to 4522, GetCashRegEx: amounts, or whole numbers for the
// registers that hold counts.
void AddAllCashRegistersEx(TDriver& driver, const SweepListing& listing);

// The caption block of a listing: an empty line, the caption, a rule.
QStringList listingCaption(const QString& caption);
// Extended cash registers whose content is a count, not money.
bool isExtendedCountRegister(int number);
