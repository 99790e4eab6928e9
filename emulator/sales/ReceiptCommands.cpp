/*
 * Turns caller properties into receipt lines and hands them to receipt_editing::add, which finds
 * or opens the receipt and checks the line. Item commands build the line with itemFrom, which
 * reads price, quantity, department, taxes and text, or takes them from a stored ware. Discount
 * and charge commands build it with adjustmentFrom. Commands that pass no receipt type can only
 * add to an already open receipt. The rest of the file reads the open receipt's subtotal, cancels
 * the receipt with a printed slip, and reprints the last document as a copy.
 */
#include "SalesCommands.h"

#include "Device.h"
#include "PrintedDocument.h"
#include "ReceiptArithmetic.h"
#include "ReceiptEditing.h"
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

// An item as the caller describes it: price, quantity, department, taxes, name; or the
// ware of WareCode when UseWareCode is set.
std::variant<Refusal, ReceiptLine> itemFrom(const Device& device, const PropertyBag& in,
                                            std::optional<double> quantityOverride = {}) {
  ReceiptLine line;
  // An override, when given, replaces the caller's Quantity. The excisable operation uses it to
  // fix the quantity at one.
  const auto quantity = arithmetic::quantity(quantityOverride.value_or(in.Quantity()));
  const auto taxes = sales::taxGroups(in);
  if (!quantity || !taxes) return result::InvalidParameters;
  line.quantity = *quantity;
  line.price = in.Price();
  line.department = in.Department();
  line.taxGroups = *taxes;
  line.text = in.StringForPrinting();
  // With UseWareCode, the stored ware replaces price, department, tax groups and text. Quantity
  // still comes from the caller.
  if (in.UseWareCode()) {
    const auto ware = wares::find(device.store, in.WareCode());
    if (!ware) return result::NoSuchWare;
    line.wareCode = ware->code;
    line.price = ware->price;
    line.department = ware->department;
    line.taxGroups = ware->taxGroups;
    line.text = ware->name;
  }
  // Department 0 up to DepartmentCount is accepted. Validation runs after any ware substitution,
  // so stored wares are checked too.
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
  // A zero adjustment is refused along with invalid amounts and tax groups.
  if (!taxes || !sales::validAmount(in.Summ1()) || in.Summ1() == Currency())
    return result::InvalidParameters;
  ReceiptLine line;
  line.kind = kind;
  line.amount = in.Summ1();
  line.taxGroups = *taxes;
  line.text = in.StringForPrinting();
  return line;
}

std::int32_t registerItem(Device& device, Call& call, std::optional<ReceiptType> type,
                          LineKind kind = LineKind::Item, std::optional<double> quantity = {}) {
  auto item = itemFrom(device, call.properties, quantity);
  if (const auto* refused = std::get_if<Refusal>(&item)) return *refused;
  auto line = std::get<ReceiptLine>(std::move(item));
  line.kind = kind;
  // Without a type, the line can only join an already open receipt.
  return receipt_editing::add(device, call.properties, type, std::move(line));
}

std::int32_t adjust(Device& device, Call& call, LineKind kind) {
  auto line = adjustmentFrom(call.properties, kind);
  if (const auto* refused = std::get_if<Refusal>(&line)) return *refused;
  // Adjustments pass no type and are not items, so they are refused when no receipt is open.
  return receipt_editing::add(device, call.properties, std::nullopt,
                              std::get<ReceiptLine>(std::move(line)));
}

}  // namespace

std::int32_t openCheck(Device& device, Call& call) {
  const auto type = receiptType(call.properties.CheckType());
  if (!type) return result::InvalidParameters;
  return receipt_editing::open(device, call.properties, *type, false);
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
  return receipt_editing::add(device, in, ReceiptType::Sale, std::move(line));
}

std::int32_t storno(Device& device, Call& call) {
  return registerItem(device, call, std::nullopt, LineKind::Storno);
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
  const PropertyBag& in = call.properties;
  const int operation = in.OperationType();
  const bool cancelling = operation >= StornoBase;
  // For example, operation 17 cancels and uses receipt type 1, while 2 registers with type 2.
  // Values between 4 and 15 fall to receiptType, which decides whether they are valid.
  const auto type = receiptType(cancelling ? operation - StornoBase : operation);
  if (!type) return result::InvalidParameters;
  auto item = itemFrom(device, in, 1.0);
  if (const auto* refused = std::get_if<Refusal>(&item)) return *refused;
  auto line = std::get<ReceiptLine>(std::move(item));
  // A cancelling line carries the type, but as a storno it cannot open a receipt.
  line.kind = cancelling ? LineKind::Storno : LineKind::Item;
  line.barcode = in.BarCode();
  line.exciseCode = in.ExciseCode();
  return receipt_editing::add(device, in, *type, std::move(line));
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
  // The slip is printed first. If printing fails, the receipt stays open and no register changes.
  if (const std::int32_t code = documents::print(device, document.lines())) return code;
  StateChange change;
  receipt_store::discard(change);
  // Only the cancelled-receipt and document counters change. None of the receipt's sums reach the
  // registers.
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
  // The copy heading is put before the stored lines. Nothing is stored or counted for the repeat.
  return documents::print(device, copy.lines() + *last);
}

}  // namespace receipt_commands
