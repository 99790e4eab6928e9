#include "SalesCommands.h"

#include "Device.h"
#include "FiscalStorage.h"
#include "PrintedDocument.h"
#include "ReceiptArithmetic.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"
#include "SalesSupport.h"
#include "Shift.h"
#include "StateStore.h"
#include "WareStore.h"

#include <variant>

namespace receipt_commands {
namespace {

using Refusal = std::int32_t;

// The receipt an operation of the given type goes into: the open one when its type
// matches, a new one when none is open.
std::variant<Refusal, Receipt> receiptFor(const Device& device, const PropertyBag& in,
                                          ReceiptType type) {
  if (auto open = receipt_store::open(device.store)) {
    if (open->type != type) return result::OperationTypeMismatch;
    return std::move(*open);
  }
  if (const Refusal refused = sales::shiftFresh(device)) return refused;
  if (const Refusal refused = fiscal::checkCanIssue(device)) return refused;
  return Receipt{.type = type, .operatorNumber = sales::operatorOf(in), .lines = {}};
}

// An item as the caller describes it: price, quantity, department, taxes, name; or the
// ware of WareCode when UseWareCode is set.
std::variant<Refusal, ReceiptLine> itemFrom(const Device& device, const PropertyBag& in,
                                            std::optional<double> quantityOverride = {}) {
  ReceiptLine line;
  const auto quantity = arithmetic::quantity(quantityOverride.value_or(in.Quantity()));
  const auto taxes = sales::taxGroups(in);
  if (!quantity || !taxes) return result::InvalidParameters;
  line.quantity = *quantity;
  line.price = in.Price();
  line.department = in.Department();
  line.taxGroups = *taxes;
  line.text = in.StringForPrinting();
  if (in.UseWareCode()) {
    const auto ware = wares::find(device.store, in.WareCode());
    if (!ware) return result::NoSuchWare;
    line.wareCode = ware->code;
    line.price = ware->price;
    line.department = ware->department;
    line.taxGroups = ware->taxGroups;
    line.text = ware->name;
  }
  if (line.department < 0 || line.department > DepartmentCount || !sales::validAmount(line.price))
    return result::InvalidParameters;
  const auto sum = arithmetic::itemSum(line.price, line.quantity);
  if (!sum) return result::InvalidParameters;
  line.amount = *sum;
  return line;
}

// A discount or charge of Summ1 with its tax groups.
std::variant<Refusal, ReceiptLine> adjustmentFrom(const PropertyBag& in, LineKind kind) {
  const auto taxes = sales::taxGroups(in);
  if (!taxes || !sales::validAmount(in.Summ1()) || in.Summ1() == Currency())
    return result::InvalidParameters;
  ReceiptLine line;
  line.kind = kind;
  line.amount = in.Summ1();
  line.taxGroups = *taxes;
  line.text = in.StringForPrinting();
  return line;
}

std::int32_t save(Device& device, const Receipt& receipt) {
  StateChange change;
  receipt_store::save(change, receipt);
  return sales::commit(device, change);
}

// Adds a line to the receipt after the checks the kind of line needs.
std::int32_t addLine(Device& device, Receipt receipt, ReceiptLine line) {
  if (int(receipt.lines.size()) >= receipt_store::MaxLines) return result::ReceiptFull;
  switch (line.kind) {
    case LineKind::Item:
      break;
    case LineKind::Storno:
      if (line.amount > receipt.departmentNet(line.department)) return result::StornoExceedsReceipt;
      break;
    case LineKind::Discount:
    case LineKind::StornoCharge:
      if (line.kind == LineKind::StornoCharge && line.amount > receipt.chargesNet())
        return result::StornoExceedsReceipt;
      if (line.amount > receipt.subtotal()) return result::DiscountExceedsTotal;
      break;
    case LineKind::Charge:
      break;
    case LineKind::StornoDiscount:
      if (line.amount > receipt.discountsNet()) return result::StornoExceedsReceipt;
      break;
  }
  if (receipt.subtotal() + line.signedAmount() > arithmetic::MaxAmount)
    return result::InvalidParameters;
  receipt.lines.push_back(std::move(line));
  return save(device, receipt);
}

std::int32_t registerItem(Device& device, Call& call, ReceiptType type,
                          LineKind kind = LineKind::Item, std::optional<double> quantity = {}) {
  const PropertyBag& in = call.properties;
  auto item = itemFrom(device, in, quantity);
  if (const auto* refused = std::get_if<Refusal>(&item)) return *refused;
  auto line = std::get<ReceiptLine>(std::move(item));
  line.kind = kind;
  if (kind == LineKind::Storno) {
    auto open = receipt_store::open(device.store);
    if (!open) return result::WrongMode;
    if (open->type != type) return result::OperationTypeMismatch;
    return addLine(device, std::move(*open), std::move(line));
  }
  auto receipt = receiptFor(device, in, type);
  if (const auto* refused = std::get_if<Refusal>(&receipt)) return *refused;
  return addLine(device, std::get<Receipt>(std::move(receipt)), std::move(line));
}

std::int32_t adjust(Device& device, Call& call, LineKind kind) {
  auto line = adjustmentFrom(call.properties, kind);
  if (const auto* refused = std::get_if<Refusal>(&line)) return *refused;
  auto open = receipt_store::open(device.store);
  if (!open) return result::WrongMode;
  return addLine(device, std::move(*open), std::get<ReceiptLine>(std::move(line)));
}

}  // namespace

std::int32_t openCheck(Device& device, Call& call) {
  const auto type = receiptType(call.properties.CheckType());
  if (!type) return result::InvalidParameters;
  auto receipt = receiptFor(device, call.properties, *type);
  if (const auto* refused = std::get_if<Refusal>(&receipt)) return *refused;
  return save(device, std::get<Receipt>(receipt));
}

std::int32_t sale(Device& device, Call& call) {
  return registerItem(device, call, ReceiptType::Sale);
}

std::int32_t buy(Device& device, Call& call) {
  return registerItem(device, call, ReceiptType::Buy);
}

std::int32_t returnSale(Device& device, Call& call) {
  return registerItem(device, call, ReceiptType::ReturnSale);
}

std::int32_t returnBuy(Device& device, Call& call) {
  return registerItem(device, call, ReceiptType::ReturnBuy);
}

std::int32_t saleEx(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  auto item = itemFrom(device, in);
  if (const auto* refused = std::get_if<Refusal>(&item)) return *refused;
  auto line = std::get<ReceiptLine>(std::move(item));
  // The exact sale takes the sum the caller computed when it gives one.
  if (in.Summ1() != Currency()) {
    if (!sales::validAmount(in.Summ1())) return result::InvalidParameters;
    line.amount = in.Summ1();
  }
  auto receipt = receiptFor(device, in, ReceiptType::Sale);
  if (const auto* refused = std::get_if<Refusal>(&receipt)) return *refused;
  return addLine(device, std::get<Receipt>(std::move(receipt)), std::move(line));
}

std::int32_t storno(Device& device, Call& call) {
  const auto open = receipt_store::open(device.store);
  if (!open) return result::WrongMode;
  return registerItem(device, call, open->type, LineKind::Storno);
}

std::int32_t discount(Device& device, Call& call) {
  return adjust(device, call, LineKind::Discount);
}

std::int32_t charge(Device& device, Call& call) { return adjust(device, call, LineKind::Charge); }

std::int32_t stornoDiscount(Device& device, Call& call) {
  return adjust(device, call, LineKind::StornoDiscount);
}

std::int32_t stornoCharge(Device& device, Call& call) {
  return adjust(device, call, LineKind::StornoCharge);
}

std::int32_t excisableOperation(Device& device, Call& call) {
  // Operation types 0-3 register, 16-19 cancel, in the receipt types' order.
  constexpr int StornoBase = 16;
  const int operation = call.properties.OperationType();
  const bool cancelling = operation >= StornoBase;
  const auto type = receiptType(cancelling ? operation - StornoBase : operation);
  if (!type) return result::InvalidParameters;
  const PropertyBag& in = call.properties;
  auto item = itemFrom(device, in, 1.0);
  if (const auto* refused = std::get_if<Refusal>(&item)) return *refused;
  auto line = std::get<ReceiptLine>(std::move(item));
  line.barcode = in.BarCode();
  line.exciseCode = in.ExciseCode();
  if (cancelling) {
    line.kind = LineKind::Storno;
    auto open = receipt_store::open(device.store);
    if (!open) return result::WrongMode;
    if (open->type != *type) return result::OperationTypeMismatch;
    return addLine(device, std::move(*open), std::move(line));
  }
  auto receipt = receiptFor(device, in, *type);
  if (const auto* refused = std::get_if<Refusal>(&receipt)) return *refused;
  return addLine(device, std::get<Receipt>(std::move(receipt)), std::move(line));
}

std::int32_t checkSubTotal(Device& device, Call& call) {
  const auto open = receipt_store::open(device.store);
  if (!open) return result::WrongMode;
  call.properties.setSumm1(open->subtotal());
  return result::Ok;
}

std::int32_t cancelCheck(Device& device, Call& call) {
  const auto open = receipt_store::open(device.store);
  if (!open) return result::WrongMode;
  PrintedDocument document(device);
  document.header(device, sales::operatorOf(call.properties), shift::currentNumber(device.store))
      .centered(receiptTypeTitle(open->type))
      .centered(QStringLiteral("ЧЕК АННУЛИРОВАН"))
      .amount(QStringLiteral("СУММА"), open->subtotal());
  if (const std::int32_t code = documents::print(device, document.lines())) return code;
  StateChange change;
  receipt_store::discard(change);
  registers::Updates updates(device.store);
  updates.addCount(registers::CancelledReceipts);
  updates.addCount(registers::DocumentsLow);
  updates.writeTo(change);
  documents::remember(change, document.lines());
  return sales::commit(device, change);
}

std::int32_t repeatDocument(Device& device, Call&) {
  const auto last = documents::last(device.store);
  if (!last) return result::NoDocumentToRepeat;
  PrintedDocument copy(device);
  copy.centered(QStringLiteral("КОПИЯ"));
  return documents::print(device, copy.lines() + *last);
}

}  // namespace receipt_commands
