/*
 * Opens receipts and appends lines to them. Each entry point builds one StateChange, saves the
 * updated receipt into it and commits it, so a refusal writes nothing. An item line with a receipt
 * type opens a new receipt when none is open, opening the shift first if the settings allow.
 * checkAgainst limits the line count and keeps stornos and discounts within what the receipt
 * already holds.
 */
#include "ReceiptEditing.h"

#include "Device.h"
#include "FiscalStorage.h"
#include "NonfiscalDocument.h"
#include "PropertyBag.h"
#include "ReceiptArithmetic.h"
#include "ResultCodes.h"
#include "SalesSettings.h"
#include "SalesSupport.h"
#include "Shift.h"
#include "ShiftOpening.h"
#include "StateStore.h"

#include <variant>

namespace receipt_editing {
namespace {

using Refusal = std::int32_t;

// A new receipt, once the shift and the storage allow one. With the shift closed, the
// register opens one first when table 1 tells it to; the opening goes into change.
std::variant<Refusal, Receipt> newReceipt(Device& device, StateChange& change,
                                          const PropertyBag& in, ReceiptType type,
                                          bool correction) {
  // A receipt never starts inside a non-fiscal document.
  if (nonfiscal_document::isOpen(device.store)) return result::WrongMode;
  // The opened shift is written only into change, so a later refusal leaves the shift closed as
  // well.
  if (!shift::isOpen(device.store)) {
    if (!sales_settings::read(device).openShiftByItself) return result::WrongMode;
    const auto opened = openShift(device, change, sales::operatorOf(in));
    if (const auto* refused = std::get_if<Refusal>(&opened)) return *refused;
  }
  // Freshness and storage checks run after any automatic shift opening, so they see the newly
  // opened shift.
  if (const Refusal refused = sales::shiftFresh(device)) return refused;
  if (const Refusal refused = fiscal::checkCanIssue(device)) return refused;
  return Receipt{
      .type = type, .correction = correction, .operatorNumber = sales::operatorOf(in), .lines = {}};
}

// The receipt the line goes into.
std::variant<Refusal, Receipt> receiptFor(Device& device, StateChange& change,
                                          const PropertyBag& in, std::optional<ReceiptType> type,
                                          LineKind kind) {
  if (auto open = receipt_store::open(device.store)) {
    // A given type must match the open receipt. A missing type accepts any open receipt.
    if (type && open->type != *type) return result::OperationTypeMismatch;
    return std::move(*open);
  }
  // Only an item with a known type may start a receipt. Stornos, adjustments and typeless calls
  // need an open one.
  if (kind != LineKind::Item || !type) return result::WrongMode;
  return newReceipt(device, change, in, *type, false);
}

// What the kind of line needs of the receipt so far.
Refusal checkAgainst(const Receipt& receipt, const ReceiptLine& line) {
  // Checked first, so a full receipt refuses every kind of line.
  if (int(receipt.lines.size()) >= receipt_store::MaxLines) return result::ReceiptFull;
  switch (line.kind) {
    case LineKind::Item:
    case LineKind::Charge:
      break;
    case LineKind::Storno:
      // A storno may not exceed its department's net sum in this receipt.
      if (line.amount > receipt.departmentNet(line.department)) return result::StornoExceedsReceipt;
      break;
    case LineKind::StornoCharge:
      if (line.amount > receipt.chargesNet()) return result::StornoExceedsReceipt;
      // A charge storno must also stay within the subtotal, like a discount.
      [[fallthrough]];
    case LineKind::Discount:
      if (line.amount > receipt.subtotal()) return result::DiscountExceedsTotal;
      break;
    case LineKind::StornoDiscount:
      if (line.amount > receipt.discountsNet()) return result::StornoExceedsReceipt;
      break;
  }
  // The subtotal after this line may not pass MaxAmount.
  if (receipt.subtotal() + line.signedAmount() > arithmetic::MaxAmount)
    return result::InvalidParameters;
  return result::Ok;
}

}  // namespace

std::int32_t open(Device& device, const PropertyBag& in, ReceiptType type, bool correction) {
  StateChange change;
  const auto receipt = newReceipt(device, change, in, type, correction);
  if (const auto* refused = std::get_if<Refusal>(&receipt)) return *refused;
  receipt_store::save(change, std::get<Receipt>(receipt));
  return sales::commit(device, change);
}

std::int32_t add(Device& device, const PropertyBag& in, std::optional<ReceiptType> type,
                 ReceiptLine line) {
  StateChange change;
  auto found = receiptFor(device, change, in, type, line.kind);
  if (const auto* refused = std::get_if<Refusal>(&found)) return *refused;
  auto& receipt = std::get<Receipt>(found);
  if (const Refusal refused = checkAgainst(receipt, line)) return refused;
  receipt.lines.push_back(std::move(line));
  receipt_store::save(change, receipt);
  return sales::commit(device, change);
}

}  // namespace receipt_editing
