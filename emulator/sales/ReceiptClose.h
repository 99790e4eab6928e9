#pragma once

#include "ReceiptTotals.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

struct Call;
struct Device;

// What a close of the open receipt asks for, gathered from whichever method closes it.
struct ClosingRequest {
  std::array<Currency, 16> payments{};
  ClosingTerms terms;
  QString text;                  // printed at the foot of the receipt
  std::optional<int> taxSystem;  // newer formats: the tax system of the receipt
  bool controlCode = false;      // answer KPKStr
};

// Closes the open receipt: totals, taxes and change; the fiscal document; the printout;
// the registers; all in one change. A refusal leaves the receipt open and unchanged.
// Answers Change, DocumentNumber and FiscalSign (and KPKStr when asked).
std::int32_t closeReceipt(Device& device, Call& call, const ClosingRequest& request);
