#pragma once

#include "Currency.h"
#include "Receipt.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

class StateChange;
class StateStore;

// The register's cash registers (money) and operation registers (counts). Most belong to
// the shift and are cleared by the report with clearing; the cash in hand, the
// non-resettable totals and the counters since the start of work are kept.
namespace registers {

constexpr int CashCount = 256;
constexpr int OperationCount = 256;
constexpr int ExtendedFirst = 4096;
constexpr int ExtendedLast = 4522;

constexpr int DepartmentSlots = DepartmentCount + 1;  // departments 0 to 16
constexpr int PaymentTypeCount = 16;
constexpr int VatRateCount = 10;

// Cash registers. A group of four follows the receipt types: sale, purchase, return of
// sale, return of purchase.
constexpr int byType(int first, ReceiptType type) { return first + int(type); }
constexpr int departmentAmounts(int department, ReceiptType type) {
  return 4 * department + int(type);
}
constexpr int Discounts = 68;
constexpr int Charges = 72;
constexpr int Stornos = 76;
constexpr int ReceiptAmounts = 80;
constexpr int payments(int paymentType, ReceiptType type) {
  return 84 + 4 * (paymentType - 1) + int(type);
}
constexpr int taxTurnover(int group, ReceiptType type) { return 148 + 4 * (group - 1) + int(type); }
constexpr int taxAmounts(int group, ReceiptType type) { return 172 + 4 * (group - 1) + int(type); }
constexpr int CashInHand = 196;
constexpr int CashIncomes = 197;
constexpr int CashOutcomes = 198;
constexpr int ChangeGiven = 199;
constexpr int NonClearable = 200;  // + the receipt type; never cleared

// Operation registers.
constexpr int departmentOperations(int department, ReceiptType type) {
  return 4 * department + int(type);
}
constexpr int DiscountCount = 68;
constexpr int ChargeCount = 72;
constexpr int StornoCount = 76;
constexpr int ReceiptCount = 80;
constexpr int CancelledReceipts = 84;
constexpr int IncomeCount = 85;
constexpr int OutcomeCount = 86;
constexpr int XReportCount = 87;
constexpr int CorrectionReceipts = 88;
// Counters kept since the start of work, read as 16-bit halves: (low, low + 1).
constexpr int DocumentsLow = 185;
constexpr int ClosedShiftsLow = 196;
constexpr int AllReceiptsLow = 198;

// Extended cash registers, those of the newer formats' rates of VAT (rate codes 1 to 10).
constexpr int vatTurnover(int rate, ReceiptType type) { return 4096 + 4 * (rate - 1) + int(type); }
constexpr int vatAmounts(int rate, ReceiptType type) { return 4136 + 4 * (rate - 1) + int(type); }
// Extended registers that hold counts, not money (their content is the count in units).
constexpr int ExtendedReceiptCount = 4228;
constexpr int ExtendedCorrectionCount = 4229;
constexpr int ExtendedOperationCount = 4230;
bool isCountRegister(int extendedNumber);

struct Reading {
  QString name;
  std::int64_t value;  // kopecks ×100 (the currency's scale) for money, the count for counts
};

std::optional<Reading> cash(const StateStore& store, int number);
std::optional<Reading> operation(const StateStore& store, int number);
std::optional<Reading> extended(const StateStore& store, int number);
Currency cashAmount(const StateStore& store, int number);
std::int64_t count(const StateStore& store, int number);

// Amounts the shift's reports list by cashier, hour and ware.
Currency cashierTotal(const StateStore& store, int operatorNumber);
std::int64_t cashierReceipts(const StateStore& store, int operatorNumber);
Currency hourTotal(const StateStore& store, int hour);
Currency wareTotal(const StateStore& store, int wareCode, ReceiptType type);

// The storage's non-resettable totals in detail, kept like the totals by type: the receipts
// of each type by payment type (1 to 16), and the corrections by their type.
Currency nonClearablePayment(const StateStore& store, ReceiptType type, int paymentType);
Currency nonClearableCorrection(const StateStore& store, ReceiptType type);

// Additions gathered over one command and written into its change at the end.
class Updates {
 public:
  explicit Updates(const StateStore& store) : store_(store) {}
  void addCash(int number, Currency amount);
  void addCount(int number, std::int64_t count = 1);
  void addExtended(int number, Currency amount);
  void addExtendedCount(int number) { addExtended(number, Currency::fromUnits(1)); }
  void addCashier(int operatorNumber, Currency amount);
  void addHour(int hour, Currency amount);
  void addWare(int wareCode, ReceiptType type, Currency amount);
  void addNonClearablePayment(ReceiptType type, int paymentType, Currency amount);
  void addNonClearableCorrection(ReceiptType type, Currency amount);
  void writeTo(StateChange& change) const;

 private:
  void add(const QString& key, std::int64_t delta);
  const StateStore& store_;
  QHash<QString, std::int64_t> deltas_;
};

// The report with clearing: every register of the shift back to zero.
void clearShift(StateChange& change);
// General clearing: every register back to zero, the kept ones too.
void clearAll(StateChange& change);

}  // namespace registers
