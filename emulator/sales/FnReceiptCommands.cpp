#include "SalesCommands.h"

#include "Device.h"
#include "FiscalBodies.h"
#include "FiscalStorage.h"
#include "FiscalTagNumbers.h"
#include "PaymentItemSigns.h"
#include "PaymentMethodSigns.h"
#include "PrintedDocument.h"
#include "ReceiptArithmetic.h"
#include "ReceiptAttributes.h"
#include "ReceiptEditing.h"
#include "ReceiptTotals.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"
#include "SalesSupport.h"
#include "SettlementSigns.h"
#include "Shift.h"
#include "StateStore.h"

#include <variant>

namespace fn_receipt_commands {
namespace {

// A status is given to marked products only: 1 to 6, or 255 "unchanged"; 0 leaves the
// choice to the register and adds nothing to the item.
bool validProductStatus(int status, int subject) {
  if (status == 0) return true;
  return isMarkedSubject(subject) && ((status >= 1 && status <= 6) || status == 255);
}

// The quantity of an operation: Quantity, or Numerator/Denominator for a fraction.
std::optional<std::int64_t> quantityOf(const PropertyBag& in) {
  if (!in.DivisionalQuantity()) return arithmetic::quantity(in.Quantity());
  bool numeratorOk = false;
  bool denominatorOk = false;
  const qint64 numerator = in.Numerator().toLongLong(&numeratorOk);
  const qint64 denominator = in.Denominator().toLongLong(&denominatorOk);
  if (!numeratorOk || !denominatorOk || numerator <= 0 || denominator <= 0 ||
      numerator > denominator)
    return std::nullopt;
  return arithmetic::quantity(double(numerator) / double(denominator));
}

// A correction receipt built in one step: its sign, total and payments.
struct Correction {
  ReceiptType type;
  int correctionType;
  std::optional<int> taxSystem;
  Currency total;
  Settlement settlement;
  std::array<Currency, vat::RateCount> vat{};
};

// A correction made in one step corrects an income or an expense.
std::optional<ReceiptType> correctionType(int sign) {
  if (sign != IncomeSign && sign != ExpenseSign) return std::nullopt;
  return receiptTypeOfSign(sign);
}

// A correction made in one step states its total; format 1.2 wants every correction to
// carry an item, so the total is stated as one: the settlement as a whole, at the VAT rate
// its sums name. With taxes at several rates no single item tells the truth, and the
// storage refuses such a correction in 1.2 (the caller then corrects item by item).
std::vector<ReceiptLine> wholeSettlement(const Correction& correction) {
  constexpr int NoVat = 4;
  int rate = 0;
  for (int code = 1; code <= vat::RateCount; ++code) {
    if (correction.vat[code - 1] == Currency()) continue;
    if (rate != 0) return {};
    rate = code;
  }
  ReceiptLine line;
  line.text = QStringLiteral("Коррекция расчета");
  line.price = correction.total;
  line.quantity = arithmetic::quantity(1.0).value_or(0);
  line.amount = correction.total;
  line.vatRate = rate != 0 ? rate : NoVat;
  line.vatAmount = rate != 0 ? correction.vat[rate - 1] : Currency();
  return {line};
}

std::int32_t issueCorrection(Device& device, Call& call, const Correction& correction) {
  const int operatorNumber = sales::operatorOf(call.properties);
  Receipt receipt{.type = correction.type,
                  .correction = true,
                  .operatorNumber = operatorNumber,
                  .lines = wholeSettlement(correction)};
  ReceiptTotals totals;
  totals.subtotal = correction.total;
  totals.total = correction.total;
  totals.vatTax = correction.vat;
  fiscal::TlvWriter body =
      fiscal_bodies::receipt(device, receipt, totals, correction.settlement, correction.taxSystem);
  body.addNumber(fiscal::tag::CorrectionType, std::uint64_t(correction.correctionType));
  StateChange change;
  const auto issued =
      fiscal::issueDocument(device, change, fiscal::DocumentType::CorrectionReceipt, body);
  if (const auto* refused = std::get_if<std::int32_t>(&issued)) return *refused;
  const auto& document = std::get<fiscal::IssuedDocument>(issued);
  PrintedDocument printed(device);
  printed.header(device, operatorNumber, shift::currentNumber(device.store))
      .centered(QStringLiteral("ЧЕК КОРРЕКЦИИ"))
      .centered(receiptTypeTitle(correction.type))
      .amount(QStringLiteral("ИТОГ"), correction.total);
  receipt_attributes::addReceipt(printed, fiscal::TlvReader::decodeNested(document.records));
  printed.separator().fiscalFooter(document);
  if (const std::int32_t code = documents::print(device, printed.lines())) return code;
  using namespace registers;
  registers::Updates updates(device.store);
  updates.addCount(CorrectionReceipts);
  updates.addCount(DocumentsLow);
  updates.addCount(AllReceiptsLow);
  updates.addExtendedCount(ExtendedCorrectionCount);
  updates.addCash(NonClearable + int(correction.type), correction.total);
  updates.addNonClearableCorrection(correction.type, correction.total);
  const bool cashIn = correction.type == ReceiptType::Sale;
  updates.addCash(CashInHand,
                  cashIn ? correction.settlement.cashNet : -correction.settlement.cashNet);
  updates.writeTo(change);
  documents::remember(change, printed.lines());
  if (const std::int32_t code = sales::commit(device, change)) return code;
  std::int64_t receipts = count(device.store, CorrectionReceipts);
  for (int type = 0; type < ReceiptTypeCount; ++type)
    receipts += count(device.store, ReceiptCount + type);
  call.properties.setReceiptNumber(std::int32_t(receipts));
  call.properties.setDocumentNumber(std::int32_t(document.number));
  call.properties.setFiscalSign(std::int32_t(document.fiscalSign));
  return result::Ok;
}

}  // namespace

std::int32_t fnOperation(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  // FNOperation numbers the receipt types by their sign of settlement.
  const auto type = receiptTypeOfSign(in.CheckType());
  const auto quantity = quantityOf(in);
  const int rate = in.Tax1();
  if (!type || !quantity || rate < 1 || rate > vat::RateCount ||
      !paymentMethodSigns().find(in.PaymentTypeSign()) ||
      !paymentItemSigns().find(in.PaymentItemSign()) || in.Department() < 0 ||
      in.Department() > DepartmentCount || !sales::validAmount(in.Price()) ||
      in.MeasureUnit() < 0 || in.MeasureUnit() > 255 ||
      !validProductStatus(in.ProductAssignedStatus(), in.PaymentItemSign()))
    return result::InvalidParameters;
  ReceiptLine line;
  line.text = in.StringForPrinting();
  line.price = in.Price();
  line.quantity = *quantity;
  line.department = in.Department();
  line.vatRate = rate;
  line.paymentTypeSign = in.PaymentTypeSign();
  line.paymentItemSign = in.PaymentItemSign();
  line.measureUnit = in.MeasureUnit();
  line.productStatus = in.ProductAssignedStatus();
  const auto sum = in.Summ1Enabled() ? std::optional(in.Summ1())
                                     : arithmetic::itemSum(line.price, line.quantity);
  if (!sum || !sales::validAmount(*sum)) return result::InvalidParameters;
  line.amount = *sum;
  if (in.TaxValueEnabled()) {
    if (!sales::validAmount(in.TaxValue()) || in.TaxValue() > line.amount)
      return result::InvalidParameters;
    line.vatAmount = in.TaxValue();
  }
  return receipt_editing::add(device, in, *type, std::move(line));
}

std::int32_t openCheckCorrection(Device& device, Call& call) {
  const auto type = receiptType(call.properties.CheckType());
  if (!type) return result::InvalidParameters;
  return receipt_editing::open(device, call.properties, *type, true);
}

// The storage is asked whether it takes a correction receipt; tags sent after this go
// into the receipt built next.
std::int32_t beginCorrectionReceipt(Device& device, Call&) {
  if (const std::int32_t refused = sales::shiftFresh(device)) return refused;
  return fiscal::beginCorrection(device);
}

std::int32_t buildCorrectionReceipt(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  const auto type = correctionType(in.CheckType());
  if (!type || !sales::validAmount(in.Summ1()) || in.Summ1() == Currency())
    return result::InvalidParameters;
  if (const std::int32_t refused = sales::shiftFresh(device)) return refused;
  Correction correction{.type = *type,
                        .correctionType = 0,
                        .taxSystem = {},
                        .total = in.Summ1(),
                        .settlement = {},
                        .vat = {}};
  correction.settlement.payments[0] = in.Summ1();
  correction.settlement.paid = in.Summ1();
  correction.settlement.cashNet = in.Summ1();
  return issueCorrection(device, call, correction);
}

std::int32_t buildCorrectionReceipt2(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  const auto type = correctionType(in.CalculationSign());
  const int kind = in.CorrectionType();
  if (!type || (kind != 0 && kind != 1) || !sales::registeredTaxSystem(device, in.TaxType()))
    return result::InvalidParameters;
  if (const std::int32_t refused = sales::shiftFresh(device)) return refused;
  // Summ2-Summ6: cash, electronic, prepayment, credit, counter-provision, as payment types
  // 1-5; then VAT 22%, 10%, 0% turnover, no-VAT turnover, 22/122, 10/110; Summ17-20 the
  // added rates 5%, 7%, 5/105, 7/107 when AddTaxesEnabled.
  const Currency sums[] = {in.Summ1(),  in.Summ2(),  in.Summ3(),  in.Summ4(),
                           in.Summ5(),  in.Summ6(),  in.Summ7(),  in.Summ8(),
                           in.Summ9(),  in.Summ10(), in.Summ11(), in.Summ12(),
                           in.Summ17(), in.Summ18(), in.Summ19(), in.Summ20()};
  for (const Currency sum : sums)
    if (!sales::validAmount(sum)) return result::InvalidParameters;
  std::array<Currency, 16> payments{};
  for (int i = 0; i < 5; ++i) payments[i] = sums[1 + i];
  const auto settled = settle(payments, in.Summ1());
  if (const auto* refused = std::get_if<std::int32_t>(&settled)) return *refused;
  Correction correction{.type = *type,
                        .correctionType = kind,
                        .taxSystem = in.TaxType(),
                        .total = in.Summ1(),
                        .settlement = std::get<Settlement>(settled),
                        .vat = {}};
  // The payments of a correction add up to its total: no change is given.
  if (correction.settlement.change != Currency()) return result::InvalidParameters;
  correction.vat[0] = in.Summ7();
  correction.vat[1] = in.Summ8();
  correction.vat[4] = in.Summ11();
  correction.vat[5] = in.Summ12();
  if (in.AddTaxesEnabled())
    for (int i = 0; i < 4; ++i) correction.vat[6 + i] = sums[12 + i];
  return issueCorrection(device, call, correction);
}

}  // namespace fn_receipt_commands
