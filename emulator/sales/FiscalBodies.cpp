/*
 * Builds the tag-record bodies of fiscal documents. The shift body holds the cashier and the shift
 * number. The receipt body holds the cashier, the operation type, the tax system when one is given
 * and an item structure for each item line. It then holds the payments summed by kind and the VAT
 * sums for each document rate. The cashier's name comes from the operator table entry of the
 * operator's number.
 */
#include "FiscalBodies.h"

#include "Device.h"
#include "DeviceTables.h"
#include "FiscalTagNumbers.h"
#include "PaymentItemSigns.h"
#include "PaymentMethodSigns.h"
#include "ReceiptArithmetic.h"
#include "SalesSupport.h"

namespace fiscal_bodies {
namespace {

using namespace fiscal::tag;

// Used for a line that has neither a VAT rate nor a tax group.
constexpr int NoVatCode = 6;

// The receipt's sums of VAT by the tag each rate of the document format has.
struct VatTag {
  int documentCode;
  std::uint16_t amountTag;
};
// Maps each document VAT code to its amount tag, and the sums are written in this order.
const VatTag vatTags[] = {{1, VatAmount22},   {2, VatAmount10},  {5, VatAmount0},
                          {6, VatAmountNone}, {3, VatAmount122}, {4, VatAmount110}};

// A quantity in millionths with no trailing zeros after the point.
fiscal::TlvWriter& addQuantity(fiscal::TlvWriter& records, std::int64_t millionths) {
  // 1500000 becomes 15 with 1 decimal, 2000000 becomes 2 with 0 decimals, and 1234567 keeps all 6.
  int decimals = 6;
  while (decimals > 0 && millionths % 10 == 0) {
    millionths /= 10;
    --decimals;
  }
  return records.addFvln(Quantity, std::uint64_t(millionths), decimals);
}

fiscal::TlvWriter item(const ReceiptLine& line, int vatCode, Currency vatAmount) {
  fiscal::TlvWriter records;
  records.add(ItemName, line.text).addMoney(Price, line.price);
  // A method sign or subject sign of 0 falls back to full payment and goods.
  addQuantity(records, line.quantity)
      .addMoney(ItemAmount, line.amount)
      .addNumber(VatRate, std::uint64_t(vatCode))
      .addMoney(ItemVat, vatAmount)
      .addNumber(MethodSign,
                 std::uint64_t(line.paymentTypeSign ? line.paymentTypeSign : FullPaymentMethod))
      .addNumber(SubjectSign,
                 std::uint64_t(line.paymentItemSign ? line.paymentItemSign : GoodsItemSign))
      .addNumber(MeasureUnit, std::uint64_t(line.measureUnit));
  // The line's own extra records follow the standard ones.
  return records.append(line.tags);
}

}  // namespace

QString cashierName(const Device& device, int operatorNumber) {
  // Numbers below 1 have no name, and a stored name is written without its surrounding spaces.
  if (operatorNumber < 1) return QString();
  const FieldValue name =
      device_tables::read(device.store, *device.profile, NamedField::OperatorName, operatorNumber);
  return std::get<QString>(name).trimmed();
}

PaymentKind paymentKind(int paymentType) {
  // Types 1, 3 and 14, 4 and 15, and 5 and 16 have their own kinds, and every other type, 2 and 6
  // to 13 among them, counts as electronic.
  switch (paymentType) {
    case 1:
      return PaymentKind::Cash;
    case 3:
    case 14:
      return PaymentKind::Prepayment;
    case 4:
    case 15:
      return PaymentKind::Credit;
    case 5:
    case 16:
      return PaymentKind::CounterProvision;
    default:
      return PaymentKind::Electronic;
  }
}

fiscal::TlvWriter shift(const Device& device, int operatorNumber, int shiftNumber) {
  fiscal::TlvWriter body;
  body.add(Cashier, cashierName(device, operatorNumber))
      .addNumber(ShiftNumber, std::uint64_t(shiftNumber));
  return body;
}

fiscal::TlvWriter receipt(const Device& device, const Receipt& receipt, const ReceiptTotals& totals,
                          const Settlement& settlement, std::optional<int> taxSystem) {
  fiscal::TlvWriter body;
  body.add(Cashier, cashierName(device, receipt.operatorNumber))
      .addNumber(OperationType, std::uint64_t(calculationSign(receipt.type)));
  if (taxSystem) body.addNumber(TaxSystem, std::uint64_t(*taxSystem));
  for (const ReceiptLine& line : receipt.lines) {
    if (line.kind != LineKind::Item) continue;
    // Only the line's first tax group is used.
    const int group = line.taxGroups[0];
    // An explicit VAT rate wins and gives the document code. Without one, the group number itself
    // is the code, and with neither the line gets NoVatCode and rate 0.
    const int code = line.vatRate > 0 ? vat::documentCode(line.vatRate)
                     : group > 0      ? group
                                      : NoVatCode;
    const int rate = line.vatRate > 0 ? vat::rateOf(line.vatRate)
                     : group > 0      ? sales::taxRate(device, group)
                                      : 0;
    // A VAT amount set on the line is used as given, and otherwise the tax included in the line's
    // amount at that rate is worked out.
    const Currency tax = line.vatAmount.value_or(arithmetic::includedTax(line.amount, rate));
    body.addStructure(Item, item(line, code, tax));
  }
  Currency byKind[5]{};
  for (int type = 1; type <= 16; ++type) {
    // Type 1 takes settlement.cashNet rather than payments[0].
    const Currency paid = type == 1 ? settlement.cashNet : settlement.payments[type - 1];
    const auto kind = std::size_t(paymentKind(type));
    byKind[kind] = byKind[kind] + paid;
  }
  body.addMoney(Total, totals.total)
      .addMoney(CashAmount, byKind[std::size_t(PaymentKind::Cash)])
      .addMoney(ElectronicAmount, byKind[std::size_t(PaymentKind::Electronic)])
      .addMoney(PrepaymentAmount, byKind[std::size_t(PaymentKind::Prepayment)])
      .addMoney(CreditAmount, byKind[std::size_t(PaymentKind::Credit)])
      .addMoney(CounterAmount, byKind[std::size_t(PaymentKind::CounterProvision)]);
  for (const VatTag& tag : vatTags) {
    Currency amount;
    // A tag's sum adds the VAT of every rate whose document code matches it, plus the tax of the
    // group with the same number when that number is within TaxGroupCount. A sum of zero is left
    // out of the body.
    for (int r = 1; r <= vat::RateCount; ++r)
      if (vat::documentCode(r) == tag.documentCode) amount = amount + totals.vatTax[r - 1];
    if (tag.documentCode <= TaxGroupCount) amount = amount + totals.groupTax[tag.documentCode - 1];
    if (amount != Currency()) body.addMoney(tag.amountTag, amount);
  }
  return body;
}

}  // namespace fiscal_bodies
