/*
 * Closes the open receipt: computes totals, settles payments, issues the fiscal document, prints,
 * and updates registers. closeReceipt refuses at the first failing step. All state goes into one
 * StateChange that is committed only at the end, so an early return leaves the stored receipt as
 * it was. The printout reads the issued document's records back, so item and footer attributes
 * match what the storage signed. addRegisters moves the lines, totals and settlement into the
 * sales registers in the same change.
 */
#include "ReceiptClose.h"

#include "CashDrawer.h"
#include "CorrectionTypes.h"
#include "Device.h"
#include "DeviceCall.h"
#include "DeviceTables.h"
#include "FiscalBodies.h"
#include "FiscalStorage.h"
#include "FiscalTagNumbers.h"
#include "PrintedDocument.h"
#include "ReceiptAttributes.h"
#include "ResultCodes.h"
#include "SaleNotification.h"
#include "SalesRegisters.h"
#include "SalesSettings.h"
#include "SalesSupport.h"
#include "Shift.h"
#include "StateStore.h"

namespace {

// Sales and returns of purchases bring cash into the drawer; purchases and returns of
// sales pay it out.
bool cashComesIn(ReceiptType type) {
  return type == ReceiptType::Sale || type == ReceiptType::ReturnBuy;
}

QString tableText(const Device& device, NamedField field, int row) {
  // The field is assumed to hold text. std::get would throw if the table returned another
  // alternative.
  return std::get<QString>(device_tables::read(device.store, *device.profile, field, row))
      .trimmed();
}

QString lineTitle(LineKind kind) {
  switch (kind) {
    case LineKind::Item:
      // Plain items have no title line.
      return QString();
    case LineKind::Storno:
      return QStringLiteral("СТОРНО");
    case LineKind::Discount:
      return QStringLiteral("СКИДКА");
    case LineKind::Charge:
      return QStringLiteral("НАДБАВКА");
    case LineKind::StornoDiscount:
      return QStringLiteral("СТОРНО СКИДКИ");
    case LineKind::StornoCharge:
      return QStringLiteral("СТОРНО НАДБАВКИ");
  }
  return QString();
}

// The items and their adjustments; under each item what its signed record (1059) says of
// its agent and supplier.
void addLines(PrintedDocument& document, const Receipt& receipt,
              const std::vector<fiscal::TlvRecord>& signedItems) {
  // Indexes the signed item records. It advances only on Item lines, so the n-th Item line gets
  // the n-th signed item, and storno lines get none.
  std::size_t item = 0;
  for (const ReceiptLine& line : receipt.lines) {
    // Discounts, charges and their stornos print as their text and one amount line.
    if (line.kind != LineKind::Item && line.kind != LineKind::Storno) {
      document.text(line.text).amount(lineTitle(line.kind), line.amount);
      continue;
    }
    document.text(lineTitle(line.kind)).text(line.text);
    if (line.exciseCode > 0)
      document.pair(QStringLiteral("АКЦИЗ"), QString::number(line.exciseCode));
    if (!line.barcode.isEmpty()) document.pair(QStringLiteral("ШК"), line.barcode);
    document.amount(
        QStringLiteral("%1 X %2").arg(quantityText(line.quantity), moneyText(line.price)),
        line.amount);
    // If there are fewer signed items than Item lines, the extra lines print without agent or
    // supplier details.
    if (line.kind == LineKind::Item && item < signedItems.size())
      receipt_attributes::addItem(document, signedItems[item++]);
  }
}

QStringList printout(const Device& device, const Receipt& receipt, const ReceiptTotals& totals,
                     const Settlement& settlement, const ClosingRequest& request,
                     const fiscal::IssuedDocument& issued, const SalesSettings& settings) {
  // Decodes the records the storage actually signed, not the body as it was built.
  const fiscal::TlvDecoding signedRecords = fiscal::TlvReader::decodeNested(issued.records);
  PrintedDocument document(device);
  document.header(device, receipt.operatorNumber, shift::currentNumber(device.store));
  document
      .centered(receipt.correction ? QStringLiteral("ЧЕК КОРРЕКЦИИ")
                                   : QStringLiteral("КАССОВЫЙ ЧЕК"))
      .centered(receiptTypeTitle(receipt.type));
  addLines(document, receipt, receipt_attributes::items(signedRecords));
  document.separator();
  // The subtotal is shown only when a discount or charge makes it differ from the total.
  if (totals.discount != Currency() || totals.charge != Currency())
    document.amount(QStringLiteral("ПОДЫТОГ"), totals.subtotal);
  if (totals.discount != Currency()) document.amount(QStringLiteral("СКИДКА"), totals.discount);
  if (totals.charge != Currency()) document.amount(QStringLiteral("НАДБАВКА"), totals.charge);
  document.amount(QStringLiteral("ИТОГ"), totals.total);
  // Payment types 1 to 16 map to payments[0..15]. Each is named from the table row with the same
  // number, and only non-zero payments print.
  for (int type = 1; type <= 16; ++type)
    if (settlement.payments[type - 1] != Currency())
      document.amount(tableText(device, NamedField::PaymentTypeName, type),
                      settlement.payments[type - 1]);
  if (settlement.change != Currency()) document.amount(QStringLiteral("СДАЧА"), settlement.change);
  // Tax group and VAT lines print only when the settings ask for taxes, and then only where the
  // tax is non-zero.
  for (int group = 1; group <= TaxGroupCount; ++group)
    if (settings.printTaxes && totals.groupTax[group - 1] != Currency())
      document.amount(tableText(device, NamedField::TaxName, group), totals.groupTax[group - 1]);
  for (int rate = 1; rate <= vat::RateCount; ++rate)
    if (settings.printTaxes && totals.vatTax[rate - 1] != Currency())
      document.amount(vat::name(rate), totals.vatTax[rate - 1]);
  receipt_attributes::addReceipt(document, signedRecords);
  // The caller's text comes after the attributes, just before the fiscal footer.
  document.text(request.text);
  document.separator().fiscalFooter(issued);
  return document.lines();
}

void addRegisters(registers::Updates& updates, const Receipt& receipt, const ReceiptTotals& totals,
                  const Settlement& settlement, int hour) {
  using namespace registers;
  const ReceiptType type = receipt.type;
  for (const ReceiptLine& line : receipt.lines) {
    switch (line.kind) {
      case LineKind::Item:
      case LineKind::Storno:
        // The department amount takes the signed amount, so a storno lowers it. The operation
        // count rises only for items.
        updates.addCash(departmentAmounts(line.department, type), line.signedAmount());
        if (line.kind == LineKind::Item)
          updates.addCount(departmentOperations(line.department, type));
        if (line.kind == LineKind::Storno) {
          // Stornos also accumulate, unsigned, in their own amount and count registers.
          updates.addCash(byType(Stornos, type), line.amount);
          updates.addCount(byType(StornoCount, type));
        }
        if (line.wareCode > 0) updates.addWare(line.wareCode, type, line.signedAmount());
        break;
      case LineKind::Discount:
      case LineKind::StornoDiscount:
        // A discount's signed amount is negated here so that Discounts grows. A storno of a
        // discount subtracts, and its count moves by -1.
        updates.addCash(byType(Discounts, type), -line.signedAmount());
        updates.addCount(byType(DiscountCount, type), line.kind == LineKind::Discount ? 1 : -1);
        break;
      case LineKind::Charge:
      case LineKind::StornoCharge:
        updates.addCash(byType(Charges, type), line.signedAmount());
        updates.addCount(byType(ChargeCount, type), line.kind == LineKind::Charge ? 1 : -1);
        break;
    }
  }
  // The closing totals' discount and charge are added to the same registers the lines fed.
  updates.addCash(byType(Discounts, type), totals.discount);
  updates.addCash(byType(Charges, type), totals.charge);
  updates.addCash(byType(ReceiptAmounts, type), totals.total);
  updates.addCount(receipt.correction ? CorrectionReceipts : byType(ReceiptCount, type));
  for (int paymentType = 1; paymentType <= 16; ++paymentType) {
    // Cash (type 1) is recorded net of change. Every other type is recorded as tendered.
    const Currency paid =
        paymentType == 1 ? settlement.cashNet : settlement.payments[paymentType - 1];
    if (paid == Currency()) continue;
    updates.addCash(payments(paymentType, type), paid);
    // Corrections skip the per-payment non-clearable totals. They add one correction total after
    // the loop instead.
    if (!receipt.correction) updates.addNonClearablePayment(type, paymentType, paid);
  }
  if (receipt.correction) updates.addNonClearableCorrection(type, totals.total);
  for (int group = 1; group <= TaxGroupCount; ++group) {
    updates.addCash(taxTurnover(group, type), totals.groupTurnover[group - 1]);
    updates.addCash(taxAmounts(group, type), totals.groupTax[group - 1]);
  }
  for (int rate = 1; rate <= vat::RateCount; ++rate) {
    updates.addExtended(vatTurnover(rate, type), totals.vatTurnover[rate - 1]);
    updates.addExtended(vatAmounts(rate, type), totals.vatTax[rate - 1]);
  }
  // Cash-in-hand rises for sales and returns of purchases, and falls by the same net cash
  // otherwise.
  updates.addCash(CashInHand, cashComesIn(type) ? settlement.cashNet : -settlement.cashNet);
  updates.addCash(ChangeGiven, settlement.change);
  updates.addCash(NonClearable + int(type), totals.total);
  updates.addCount(DocumentsLow);
  updates.addCount(AllReceiptsLow);
  updates.addExtendedCount(receipt.correction ? ExtendedCorrectionCount : ExtendedReceiptCount);
  // The extended operation count is stored as a Currency built from a whole-unit item count.
  updates.addExtended(ExtendedOperationCount, Currency::fromUnits(receipt.itemCount()));
  updates.addCashier(receipt.operatorNumber, totals.total);
  updates.addHour(hour, totals.total);
}

}  // namespace

std::int32_t closeReceipt(Device& device, Call& call, const ClosingRequest& request) {
  const auto receipt = receipt_store::open(device.store);
  if (!receipt) return result::WrongMode;
  // The order of checks matters: the receipt must be open, then the shift fresh, then totals
  // computed, then payments settled. Each refusal returns before anything is written.
  if (const std::int32_t refused = sales::shiftFresh(device)) return refused;
  const auto computed = computeTotals(device, *receipt, request.terms);
  if (const auto* refused = std::get_if<std::int32_t>(&computed)) return *refused;
  const auto& totals = std::get<ReceiptTotals>(computed);
  const auto settled = settle(request.payments, totals.total);
  if (const auto* refused = std::get_if<std::int32_t>(&settled)) return *refused;
  const auto& settlement = std::get<Settlement>(settled);
  const SalesSettings settings = sales_settings::read(device);
  // With cash control on, a payout larger than cash-in-hand is refused before the fiscal document
  // is issued.
  if (settings.cashControl && !cashComesIn(receipt->type) &&
      settlement.cashNet > registers::cashAmount(device.store, registers::CashInHand))
    return result::NotEnoughCash;

  StateChange change;
  fiscal::TlvWriter body =
      fiscal_bodies::receipt(device, *receipt, totals, settlement, request.taxSystem);
  // A correction opened as a receipt states no type: it is the register's own.
  if (receipt->correction)
    body.addNumber(fiscal::tag::CorrectionType, std::uint64_t(SelfMadeCorrection));
  // Issuing records into change, so the document is stored together with the registers and receipt
  // removal at commit.
  const auto issued = fiscal::issueDocument(
      device, change,
      receipt->correction ? fiscal::DocumentType::CorrectionReceipt : fiscal::DocumentType::Receipt,
      body);
  if (const auto* refused = std::get_if<std::int32_t>(&issued)) return *refused;
  const auto& document = std::get<fiscal::IssuedDocument>(issued);
  // A refusal from the marked-goods notification happens after issuing but before printing or
  // commit.
  if (const std::int32_t refused = marking::notifyMarkedSale(device, change, *receipt, document))
    return refused;
  const QStringList lines =
      printout(device, *receipt, totals, settlement, request, document, settings);
  // Printing happens before the registers are updated. A print failure returns before commit, so
  // the change built so far is dropped.
  if (const std::int32_t code = documents::print(device, lines, documents::Kind::Receipt))
    return code;

  registers::Updates updates(device.store);
  // The hour of the current time selects the hourly register.
  addRegisters(updates, *receipt, totals, settlement, device.clock.now().time().hour());
  updates.writeTo(change);
  receipt_store::discard(change);
  documents::remember(change, lines);
  // The drawer opens only when the settings ask for it and payment type 1 is non-zero.
  if (settings.drawerOnReceipt && settlement.payments[0] != Currency())
    drawer_state::open(change, device.clock.now());
  // Outputs are set only after a successful commit.
  if (const std::int32_t code = sales::commit(device, change)) return code;

  PropertyBag& out = call.properties;
  out.setChange(settlement.change);
  out.setDocumentNumber(std::int32_t(document.number));
  out.setFiscalSign(std::int32_t(document.fiscalSign));
  if (request.controlCode)
    out.setKPKStr(QStringLiteral("%1").arg(document.fiscalSign, 10, 10, QLatin1Char('0')));
  return result::Ok;
}
