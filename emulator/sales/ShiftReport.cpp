/*
 * Builds the shift's printed reports as lists of lines; each function returns its lines rather
 * than printing them. Every report starts with titled's header, carrying the current shift number,
 * and reads the registers through the registers functions. Departments, tax groups, cashiers,
 * hours and wares with nothing to show are left out. totals serves both the report without
 * clearing and the closing report; the closing report is chosen by passing the storage's closing
 * document.
 */
#include "ShiftReport.h"

#include "Device.h"
#include "FiscalStorage.h"
#include "PrintedDocument.h"
#include "SalesRegisters.h"
#include "SalesSettings.h"
#include "Shift.h"
#include "TableSchema.h"
#include "WareStore.h"

namespace shift_report {
namespace {

using namespace registers;

// The four types in the order of their offsets 0 to 3 within each group of four registers.
constexpr ReceiptType allTypes[] = {ReceiptType::Sale, ReceiptType::Buy, ReceiptType::ReturnSale,
                                    ReceiptType::ReturnBuy};

// With the shift closed, currentNumber is the number the next shift will take.
PrintedDocument titled(const Device& device, int operatorNumber, const QString& title) {
  PrintedDocument document(device);
  document.header(device, operatorNumber, shift::currentNumber(device.store)).centered(title);
  return document;
}

// number is one of the indexing functions of registers, such as departmentAmounts or taxTurnover;
// true when any of the four types at that index holds a nonzero amount.
bool anyOf(const StateStore& store, int (*number)(int, ReceiptType), int index) {
  for (const ReceiptType type : allTypes)
    if (cashAmount(store, number(index, type)) != Currency()) return true;
  return false;
}

}  // namespace

QStringList totals(const Device& device, int operatorNumber,
                   const fiscal::IssuedDocument* closingDocument) {
  const StateStore& store = device.store;
  // A closing document turns the report into the closing report; null gives the report without
  // clearing.
  PrintedDocument document = titled(device, operatorNumber,
                                    closingDocument ? QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ")
                                                    : QStringLiteral("ОТЧЕТ БЕЗ ГАШЕНИЯ"));
  if (closingDocument) document.printedOnly(device, *closingDocument);
  for (const ReceiptType type : allTypes) {
    document.separator().text(receiptTypeTitle(type));
    document.pair(QStringLiteral("ЧЕКОВ"),
                  QString::number(count(store, byType(ReceiptCount, type))));
    document.amount(QStringLiteral("ИТОГ"), cashAmount(store, byType(ReceiptAmounts, type)));
    // Payment type 1 is printed as cash. Types 2 to 16 are summed into one line: for a sale,
    // registers 88, 92 and so on up to 144 (payments(16, Sale) = 84 + 60).
    document.amount(QStringLiteral("НАЛИЧНЫМИ"), cashAmount(store, payments(1, type)));
    Currency other;
    for (int paymentType = 2; paymentType <= PaymentTypeCount; ++paymentType)
      other = other + cashAmount(store, payments(paymentType, type));
    document.amount(QStringLiteral("ДРУГИМИ ВИДАМИ ОПЛАТЫ"), other);
    document.amount(QStringLiteral("СКИДКИ"), cashAmount(store, byType(Discounts, type)));
    document.amount(QStringLiteral("НАДБАВКИ"), cashAmount(store, byType(Charges, type)));
    document.amount(QStringLiteral("СТОРНО"), cashAmount(store, byType(Stornos, type)));
  }
  // These counts and cash moves are not kept by receipt type, so they are printed once, after the
  // four groups.
  document.separator()
      .pair(QStringLiteral("ЧЕКОВ КОРРЕКЦИИ"), QString::number(count(store, CorrectionReceipts)))
      .pair(QStringLiteral("АННУЛИРОВАНО ЧЕКОВ"), QString::number(count(store, CancelledReceipts)))
      .amount(QStringLiteral("ВНЕСЕНИЯ"), cashAmount(store, CashIncomes))
      .amount(QStringLiteral("ВЫПЛАТЫ"), cashAmount(store, CashOutcomes))
      .amount(QStringLiteral("НАЛИЧНОСТЬ В КАССЕ"), cashAmount(store, CashInHand));
  // Registers 200 and 201 are NonClearable plus the offsets of sale and purchase; they are never
  // cleared by the shift.
  if (sales_settings::read(device).printNonClearable)
    document.separator()
        .amount(QStringLiteral("НЕОБНУЛ. СУММА ПРОДАЖ"), cashAmount(store, NonClearable))
        .amount(QStringLiteral("НЕОБНУЛ. СУММА ПОКУПОК"), cashAmount(store, NonClearable + 1));
  // Only the closing report ends with the storage document's fiscal footer.
  if (closingDocument) document.separator().fiscalFooter(*closingDocument);
  return document.lines();
}

QStringList departments(const Device& device, int operatorNumber) {
  PrintedDocument document = titled(device, operatorNumber, QStringLiteral("ОТЧЕТ ПО ОТДЕЛАМ"));
  // Departments 0 to 16; department 2 keeps its sales in register 4 × 2 + 0 = 8.
  for (int department = 0; department < DepartmentSlots; ++department) {
    if (!anyOf(device.store, departmentAmounts, department)) continue;
    document.separator().text(QStringLiteral("ОТДЕЛ %1").arg(department));
    for (const ReceiptType type : allTypes)
      document.amount(receiptTypeTitle(type),
                      cashAmount(device.store, departmentAmounts(department, type)));
  }
  return document.separator().lines();
}

QStringList taxes(const Device& device, int operatorNumber) {
  PrintedDocument document = titled(device, operatorNumber, QStringLiteral("ОТЧЕТ ПО НАЛОГАМ"));
  // Groups count from 1: taxTurnover(1, Sale) = 148. A group is shown when any turnover is
  // nonzero, even if all its tax amounts are zero.
  for (int group = 1; group <= TaxGroupCount; ++group) {
    if (!anyOf(device.store, taxTurnover, group)) continue;
    document.separator().text(QStringLiteral("НАЛОГОВАЯ ГРУППА %1").arg(group));
    for (const ReceiptType type : allTypes) {
      document.amount(QStringLiteral("ОБОРОТ ") + receiptTypeTitle(type),
                      cashAmount(device.store, taxTurnover(group, type)));
      document.amount(QStringLiteral("НАЛОГ ") + receiptTypeTitle(type),
                      cashAmount(device.store, taxAmounts(group, type)));
    }
  }
  return document.separator().lines();
}

QStringList operationRegisters(const Device& device, int operatorNumber) {
  PrintedDocument document =
      titled(device, operatorNumber, QStringLiteral("ОПЕРАЦИОННЫЕ РЕГИСТРЫ"));
  // All 256 operation registers are walked; only those with a nonzero value are printed, each with
  // its number and name.
  for (int number = 0; number < OperationCount; ++number) {
    const auto reading = operation(device.store, number);
    if (reading->value != 0)
      document.pair(QStringLiteral("%1 %2").arg(number).arg(reading->name),
                    QString::number(reading->value));
  }
  return document.separator().lines();
}

QStringList cashiers(const Device& device, int operatorNumber) {
  // Cashiers are numbered 1 to the row count of the operators table.
  const int operatorRows = rowCount(*device.profile, tables::operators);
  PrintedDocument document = titled(device, operatorNumber, QStringLiteral("ОТЧЕТ ПО КАССИРАМ"));
  for (int cashier = 1; cashier <= operatorRows; ++cashier) {
    const std::int64_t receipts = cashierReceipts(device.store, cashier);
    // The test is on the receipt count alone, so a cashier with no receipts is left out whatever
    // amount is recorded.
    if (receipts == 0) continue;
    document.separator()
        .text(QStringLiteral("КАССИР %1").arg(cashier))
        .pair(QStringLiteral("ЧЕКОВ"), QString::number(receipts))
        .amount(QStringLiteral("СУММА"), cashierTotal(device.store, cashier));
  }
  return document.separator().lines();
}

QStringList hours(const Device& device, int operatorNumber) {
  PrintedDocument document = titled(device, operatorNumber, QStringLiteral("ПОЧАСОВОЙ ОТЧЕТ"));
  for (int hour = 0; hour < 24; ++hour) {
    const Currency total = hourTotal(device.store, hour);
    if (total != Currency())
      document.amount(QStringLiteral("%1:00-%1:59").arg(hour, 2, 10, QLatin1Char('0')), total);
  }
  return document.separator().lines();
}

QStringList wares(const Device& device, int operatorNumber) {
  PrintedDocument document = titled(device, operatorNumber, QStringLiteral("ОТЧЕТ ПО ТОВАРАМ"));
  for (const int code : wares::codes(device.store)) {
    Currency sold;
    // The four types are summed, so amounts that cancel out, such as a sale of 100 and a return of
    // sale of -100, leave the ware out.
    for (const ReceiptType type : allTypes) sold = sold + wareTotal(device.store, code, type);
    if (sold == Currency()) continue;
    document.separator().text(QStringLiteral("ТОВАР %1").arg(code));
    for (const ReceiptType type : allTypes)
      document.amount(receiptTypeTitle(type), wareTotal(device.store, code, type));
  }
  return document.separator().lines();
}

}  // namespace shift_report
