#include "ReceiptEditing.h"

#include "Device.h"
#include "FiscalStorage.h"
#include "PropertyBag.h"
#include "ReceiptArithmetic.h"
#include "ResultCodes.h"
#include "SalesSupport.h"
#include "StateStore.h"

#include <variant>

namespace receipt_editing {
namespace {

using Refusal = std::int32_t;

// A new receipt, once the shift and the storage allow one.
std::variant<Refusal, Receipt> newReceipt(const Device& device, const PropertyBag& in,
                                          ReceiptType type, bool correction) {
  if (const Refusal refused = sales::shiftFresh(device)) return refused;
  if (const Refusal refused = fiscal::checkCanIssue(device)) return refused;
  return Receipt{
      .type = type, .correction = correction, .operatorNumber = sales::operatorOf(in), .lines = {}};
}

std::int32_t save(Device& device, const Receipt& receipt) {
  StateChange change;
  receipt_store::save(change, receipt);
  return sales::commit(device, change);
}

// The receipt the line goes into.
std::variant<Refusal, Receipt> receiptFor(const Device& device, const PropertyBag& in,
                                          std::optional<ReceiptType> type, LineKind kind) {
  if (auto open = receipt_store::open(device.store)) {
    if (type && open->type != *type) return result::OperationTypeMismatch;
    return std::move(*open);
  }
  if (kind != LineKind::Item || !type) return result::WrongMode;
  return newReceipt(device, in, *type, false);
}

// What the kind of line needs of the receipt so far.
Refusal checkAgainst(const Receipt& receipt, const ReceiptLine& line) {
  if (int(receipt.lines.size()) >= receipt_store::MaxLines) return result::ReceiptFull;
  switch (line.kind) {
    case LineKind::Item:
    case LineKind::Charge:
      break;
    case LineKind::Storno:
      if (line.amount > receipt.departmentNet(line.department)) return result::StornoExceedsReceipt;
      break;
    case LineKind::StornoCharge:
      if (line.amount > receipt.chargesNet()) return result::StornoExceedsReceipt;
      [[fallthrough]];
    case LineKind::Discount:
      if (line.amount > receipt.subtotal()) return result::DiscountExceedsTotal;
      break;
    case LineKind::StornoDiscount:
      if (line.amount > receipt.discountsNet()) return result::StornoExceedsReceipt;
      break;
  }
  if (receipt.subtotal() + line.signedAmount() > arithmetic::MaxAmount)
    return result::InvalidParameters;
  return result::Ok;
}

}  // namespace

std::int32_t open(Device& device, const PropertyBag& in, ReceiptType type, bool correction) {
  auto receipt = newReceipt(device, in, type, correction);
  if (const auto* refused = std::get_if<Refusal>(&receipt)) return *refused;
  return save(device, std::get<Receipt>(receipt));
}

std::int32_t add(Device& device, const PropertyBag& in, std::optional<ReceiptType> type,
                 ReceiptLine line) {
  auto found = receiptFor(device, in, type, line.kind);
  if (const auto* refused = std::get_if<Refusal>(&found)) return *refused;
  auto& receipt = std::get<Receipt>(found);
  if (const Refusal refused = checkAgainst(receipt, line)) return refused;
  receipt.lines.push_back(std::move(line));
  return save(device, receipt);
}

}  // namespace receipt_editing
