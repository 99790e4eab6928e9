#include "FiscalBodies.h"

#include "Device.h"
#include "DeviceTables.h"
#include "ReceiptArithmetic.h"
#include "SalesSupport.h"
#include "Tags.h"

namespace fiscal_bodies {
namespace {

using namespace fiscal::tag;

// The longest texts the document format takes for an item's name and the cashier.
constexpr int MaxItemName = 128;
constexpr int MaxCashierName = 64;
constexpr int FullPayment = 4;
constexpr int Goods = 1;
constexpr int NoVatCode = 6;

// The receipt's sums of VAT by the tag each rate of the document format has.
struct VatTag {
  int documentCode;
  std::uint16_t amountTag;
};
const VatTag vatTags[] = {{1, VatAmount20},   {2, VatAmount10},  {5, VatAmount0},
                          {6, VatAmountNone}, {3, VatAmount120}, {4, VatAmount110}};

fiscal::TlvWriter item(const ReceiptLine& line, int vatCode, Currency vatAmount) {
  fiscal::TlvWriter records;
  records.add(ItemName, line.text.left(MaxItemName))
      .addMoney(Price, line.price)
      .addBytes(Quantity, quantityValue(line.quantity))
      .addMoney(ItemAmount, line.amount)
      .addUInt(VatRate, std::uint64_t(vatCode), 1)
      .addMoney(ItemVat, vatAmount)
      .addUInt(MethodSign, std::uint64_t(line.paymentTypeSign ? line.paymentTypeSign : FullPayment),
               1)
      .addUInt(SubjectSign, std::uint64_t(line.paymentItemSign ? line.paymentItemSign : Goods), 1)
      .addUInt(MeasureUnit, std::uint64_t(line.measureUnit), 1);
  return records;
}

}  // namespace

QString cashierName(const Device& device, int operatorNumber) {
  if (operatorNumber < 1) return QString();
  const FieldValue name =
      device_tables::read(device.store, *device.profile, NamedField::OperatorName, operatorNumber);
  return std::get<QString>(name).trimmed();
}

QByteArray quantityValue(std::int64_t millionths) {
  int decimals = 6;
  while (decimals > 0 && millionths % 10 == 0) {
    millionths /= 10;
    --decimals;
  }
  QByteArray value(1, char(decimals));
  do {
    value.append(char(millionths & 0xFF));
    millionths >>= 8;
  } while (millionths > 0);
  return value;
}

PaymentKind paymentKind(int paymentType) {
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
  body.add(Cashier, cashierName(device, operatorNumber).left(MaxCashierName))
      .addUInt(ShiftNumber, std::uint64_t(shiftNumber), 4);
  return body;
}

fiscal::TlvWriter receipt(const Device& device, const Receipt& receipt, const ReceiptTotals& totals,
                          const Settlement& settlement, std::optional<int> taxSystem) {
  fiscal::TlvWriter body;
  body.add(Cashier, cashierName(device, receipt.operatorNumber).left(MaxCashierName))
      .addUInt(OperationType, std::uint64_t(calculationSign(receipt.type)), 1);
  if (taxSystem) body.addUInt(TaxSystem, std::uint64_t(*taxSystem), 1);
  for (const ReceiptLine& line : receipt.lines) {
    if (line.kind != LineKind::Item) continue;
    const int group = line.taxGroups[0];
    const int code = line.vatRate > 0 ? vat::documentCode(line.vatRate)
                     : group > 0      ? group
                                      : NoVatCode;
    const int rate = line.vatRate > 0 ? vat::rateOf(line.vatRate)
                     : group > 0      ? sales::taxRate(device, group)
                                      : 0;
    const Currency tax = line.vatAmount.value_or(arithmetic::includedTax(line.amount, rate));
    body.addStructure(Item, item(line, code, tax));
  }
  Currency byKind[5]{};
  for (int type = 1; type <= 16; ++type) {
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
    for (int r = 1; r <= vat::RateCount; ++r)
      if (vat::documentCode(r) == tag.documentCode) amount = amount + totals.vatTax[r - 1];
    if (tag.documentCode <= TaxGroupCount) amount = amount + totals.groupTax[tag.documentCode - 1];
    if (amount != Currency()) body.addMoney(tag.amountTag, amount);
  }
  return body;
}

}  // namespace fiscal_bodies
