/*
 * Keeps the device's registers as integers in the state store under text keys, and gives each
 * numbered register its printed name. Cash amounts are stored scaled and turned back into Currency
 * on reading. The kept counters are stored whole and read as two 16-bit halves. Keys under
 * ShiftPrefix go with the shift; the cash in hand, the non-clearable sums and the kept counters
 * sit under KeptPrefix and last until clearAll. Updates gathers deltas by key and writes each one,
 * stored value plus delta, into a StateChange, so nothing changes until that change is committed.
 */
#include "SalesRegisters.h"

#include "StateStore.h"
#include "VatRates.h"

#include <algorithm>
#include <array>

namespace registers {
namespace {

// Everything under ShiftPrefix is removed by clearShift; KeptPrefix goes only with clearAll.
const QString ShiftPrefix = QStringLiteral("registers/shift/");
const QString KeptPrefix = QStringLiteral("registers/kept/");

// Indexed by number % 4, or by the offset from NonClearable, so entry i names whatever receipt
// type sits in slot i of each group of four registers.
const char16_t* const typeGenitive[] = {u"продаж", u"покупок", u"возвратов продаж",
                                        u"возвратов покупок"};
const char16_t* const receiptGenitive[] = {u"чеков продажи", u"чеков покупки",
                                           u"чеков возврата продажи", u"чеков возврата покупки"};
// Sorted ascending, as the binary search in isCountRegister requires.
constexpr std::array extendedCounts = {4228, 4229, 4230, 4243, 4256, 4269, 4282, 4283, 4285,
                                       4287, 4289, 4291, 4292, 4293, 4306, 4319, 4332, 4345,
                                       4346, 4348, 4350, 4352, 4354, 4355, 4357, 4359, 4361};

const char16_t* const receiptLocative[] = {u"чеках продажи", u"чеках покупки",
                                           u"чеках возврата продажи", u"чеках возврата покупки"};

QString text(const char16_t* utf16) { return QString::fromUtf16(utf16); }
QString ofType(int index) { return text(typeGenitive[index]); }
QString inReceipts(int index) { return text(receiptGenitive[index]); }
QString inReceiptsLocative(int index) { return text(receiptLocative[index]); }
// The registers of the rates stand in the driver's order of rates: index 0 is rate 1.
QString vatRateName(int index) { return vatRates().text(index + 1); }

// The cash in hand and the four non-clearable sums outlive the shift, so their keys go under
// KeptPrefix.
bool isKeptCash(int number) {
  return number == CashInHand || (number >= NonClearable && number < NonClearable + 4);
}

QString cashKey(int number) {
  return (isKeptCash(number) ? KeptPrefix : ShiftPrefix) + QStringLiteral("cash/%1").arg(number);
}
QString operationKey(int number) {
  return ShiftPrefix + QStringLiteral("operation/%1").arg(number);
}
QString extendedKey(int number) { return ShiftPrefix + QStringLiteral("extended/%1").arg(number); }

// The counters kept since the start of work, by the number of their low half.
struct KeptCounter {
  int low;
  const char16_t* name;
  const char16_t* key;
};
// Each counter takes two operation numbers, low and low + 1, for the low and high 16 bits of one
// stored value.
const KeptCounter keptCounters[] = {
    {DocumentsLow, u"Сквозной номер документа", u"documents"},
    {ClosedShiftsLow, u"Количество закрытых смен", u"closedShifts"},
    {AllReceiptsLow, u"Количество чеков с начала работы", u"allReceipts"},
};

const KeptCounter* keptCounterAt(int number) {
  for (const KeptCounter& counter : keptCounters)
    if (number == counter.low || number == counter.low + 1) return &counter;
  return nullptr;
}

QString keptCounterKey(const KeptCounter& counter) {
  return KeptPrefix + QStringLiteral("counter/") + text(counter.key);
}

// A key never written reads as 0, so a fresh or cleared register needs no initial entry.
std::int64_t stored(const StateStore& store, const QString& key) {
  return store.number(key).value_or(0);
}

// Names are chosen by range in ascending order, each test relying on the earlier ones having
// failed. Within a range, number % 4 picks the receipt type: number 9 names type slot 1 of
// department 2.
QString cashName(int number) {
  const int type = number % 4;
  if (number < 4 * DepartmentSlots)
    return QStringLiteral("Накопление %1 в отдел %2").arg(ofType(type)).arg(number / 4);
  if (number < Charges) return QStringLiteral("Скидки в %1").arg(inReceiptsLocative(type));
  if (number < Stornos) return QStringLiteral("Надбавки в %1").arg(inReceiptsLocative(type));
  if (number < ReceiptAmounts) return QStringLiteral("Сторно в %1").arg(inReceiptsLocative(type));
  if (number < payments(1, ReceiptType::Sale))
    return QStringLiteral("Итог %1").arg(inReceipts(type));
  if (number < taxTurnover(1, ReceiptType::Sale))
    return QStringLiteral("Оплата типом %1 %2").arg((number - 84) / 4 + 1).arg(ofType(type));
  if (number < taxAmounts(1, ReceiptType::Sale))
    return QStringLiteral("Оборот по налоговой группе %1 %2")
        .arg((number - 148) / 4 + 1)
        .arg(ofType(type));
  if (number < CashInHand)
    return QStringLiteral("Налог группы %1 %2").arg((number - 172) / 4 + 1).arg(ofType(type));
  // The single registers that follow the tax ranges are matched exactly.
  switch (number) {
    case CashInHand:
      return QStringLiteral("Наличность в кассе");
    case CashIncomes:
      return QStringLiteral("Внесения за смену");
    case CashOutcomes:
      return QStringLiteral("Выплаты за смену");
    case ChangeGiven:
      return QStringLiteral("Сдача за смену");
    default:
      break;
  }
  // After the named single registers come the four non-clearable sums; every other number up to
  // CashCount is reserved.
  if (number < NonClearable + 4)
    return QStringLiteral("Необнуляемая сумма %1").arg(ofType(number - NonClearable));
  return QStringLiteral("Резерв");
}

QString operationName(int number) {
  const int type = number % 4;
  if (number < 4 * DepartmentSlots)
    return QStringLiteral("Количество %1 в отдел %2").arg(ofType(type)).arg(number / 4);
  if (number < ChargeCount)
    return QStringLiteral("Количество скидок в %1").arg(inReceiptsLocative(type));
  if (number < StornoCount)
    return QStringLiteral("Количество надбавок в %1").arg(inReceiptsLocative(type));
  if (number < ReceiptCount)
    return QStringLiteral("Количество сторно в %1").arg(inReceiptsLocative(type));
  if (number < CancelledReceipts)
    return QStringLiteral("Количество %1 за смену").arg(inReceipts(type));
  switch (number) {
    case CancelledReceipts:
      return QStringLiteral("Количество аннулированных чеков");
    case IncomeCount:
      return QStringLiteral("Количество внесений");
    case OutcomeCount:
      return QStringLiteral("Количество выплат");
    case XReportCount:
      return QStringLiteral("Количество отчетов без гашения");
    case CorrectionReceipts:
      return QStringLiteral("Количество чеков коррекции");
    default:
      break;
  }
  // Both numbers of a kept counter share its name and are labelled by which 16-bit half they show.
  if (const KeptCounter* counter = keptCounterAt(number))
    return QStringLiteral("%1 (%2 16 бит)")
        .arg(text(counter->name),
             number == counter->low ? QStringLiteral("младшие") : QStringLiteral("старшие"));
  return QStringLiteral("Резерв");
}

QString extendedName(int number) {
  // The VAT turnover block starts at ExtendedFirst with four registers per rate: offset 5 is rate
  // 2, type slot 1.
  if (number < vatAmounts(1, ReceiptType::Sale)) {
    const int offset = number - ExtendedFirst;
    return QStringLiteral("Оборот %1 по ставке %2")
        .arg(ofType(offset % 4), vatRateName(offset / 4));
  }
  if (number < vatAmounts(1, ReceiptType::Sale) + 4 * VatRateCount) {
    const int offset = number - vatAmounts(1, ReceiptType::Sale);
    return QStringLiteral("Сумма %1 %2").arg(vatRateName(offset / 4), ofType(offset % 4));
  }
  switch (number) {
    case ExtendedReceiptCount:
      return QStringLiteral("Количество чеков за смену");
    case ExtendedCorrectionCount:
      return QStringLiteral("Количество чеков коррекции за смену");
    case ExtendedOperationCount:
      return QStringLiteral("Количество предметов расчета за смену");
    default:
      break;
  }
  // An unnamed number still says whether the sorted table marks it as a count.
  return isCountRegister(number) ? QStringLiteral("Резерв (счетчик)") : QStringLiteral("Резерв");
}

}  // namespace

bool isCountRegister(int extendedNumber) {
  return std::ranges::binary_search(extendedCounts, extendedNumber);
}

namespace {

QString nonClearablePaymentKey(ReceiptType type, int paymentType) {
  return KeptPrefix + QStringLiteral("nonClearable/%1/%2").arg(int(type)).arg(paymentType);
}
QString nonClearableCorrectionKey(ReceiptType type) {
  return KeptPrefix + QStringLiteral("nonClearableCorrection/%1").arg(int(type));
}

}  // namespace

Currency nonClearablePayment(const StateStore& store, ReceiptType type, int paymentType) {
  return Currency::fromScaled(stored(store, nonClearablePaymentKey(type, paymentType)));
}

Currency nonClearableCorrection(const StateStore& store, ReceiptType type) {
  return Currency::fromScaled(stored(store, nonClearableCorrectionKey(type)));
}

Currency cashAmount(const StateStore& store, int number) {
  return Currency::fromScaled(stored(store, cashKey(number)));
}

std::int64_t count(const StateStore& store, int number) {
  if (const KeptCounter* counter = keptCounterAt(number)) {
    const std::int64_t whole = stored(store, keptCounterKey(*counter));
    // A whole value of 0x12345 reads as 0x2345 on the low number and 0x1 on the high one.
    return number == counter->low ? (whole & 0xFFFF) : ((whole >> 16) & 0xFFFF);
  }
  return stored(store, operationKey(number));
}

std::optional<Reading> cash(const StateStore& store, int number) {
  // Numbers out of range give nullopt, which the register commands answer with InvalidParameters.
  if (number < 0 || number >= CashCount) return std::nullopt;
  // Reading carries the scaled integer, so cash and counts share one shape.
  return Reading{cashName(number), cashAmount(store, number).scaled()};
}

std::optional<Reading> operation(const StateStore& store, int number) {
  if (number < 0 || number >= OperationCount) return std::nullopt;
  return Reading{operationName(number), count(store, number)};
}

std::optional<Reading> extended(const StateStore& store, int number) {
  // Both ends are inclusive here, unlike the half-open ranges of cash and operation.
  if (number < ExtendedFirst || number > ExtendedLast) return std::nullopt;
  return Reading{extendedName(number), stored(store, extendedKey(number))};
}

Currency cashierTotal(const StateStore& store, int operatorNumber) {
  return Currency::fromScaled(
      stored(store, ShiftPrefix + QStringLiteral("cashier/%1").arg(operatorNumber)));
}

std::int64_t cashierReceipts(const StateStore& store, int operatorNumber) {
  return stored(store, ShiftPrefix + QStringLiteral("cashierReceipts/%1").arg(operatorNumber));
}

Currency hourTotal(const StateStore& store, int hour) {
  return Currency::fromScaled(stored(store, ShiftPrefix + QStringLiteral("hour/%1").arg(hour)));
}

Currency wareTotal(const StateStore& store, int wareCode, ReceiptType type) {
  return Currency::fromScaled(
      stored(store, ShiftPrefix + QStringLiteral("ware/%1/%2").arg(wareCode).arg(int(type))));
}

// Repeated adds to the same key sum into one delta before anything is written.
void Updates::add(const QString& key, std::int64_t delta) { deltas_[key] += delta; }

void Updates::addCash(int number, Currency amount) { add(cashKey(number), amount.scaled()); }

// Adding to either half's number adds the count to the whole value, so the high half grows only by
// carry: a low half at 0xFFFF plus 1 reads as low 0, high 1.
void Updates::addCount(int number, std::int64_t count) {
  if (const KeptCounter* counter = keptCounterAt(number))
    add(keptCounterKey(*counter), count);
  else
    add(operationKey(number), count);
}

void Updates::addExtended(int number, Currency amount) {
  add(extendedKey(number), amount.scaled());
}

// Each call also counts one receipt for the cashier, besides adding the amount.
void Updates::addCashier(int operatorNumber, Currency amount) {
  add(ShiftPrefix + QStringLiteral("cashier/%1").arg(operatorNumber), amount.scaled());
  add(ShiftPrefix + QStringLiteral("cashierReceipts/%1").arg(operatorNumber), 1);
}

void Updates::addHour(int hour, Currency amount) {
  add(ShiftPrefix + QStringLiteral("hour/%1").arg(hour), amount.scaled());
}

void Updates::addWare(int wareCode, ReceiptType type, Currency amount) {
  add(ShiftPrefix + QStringLiteral("ware/%1/%2").arg(wareCode).arg(int(type)), amount.scaled());
}

void Updates::addNonClearablePayment(ReceiptType type, int paymentType, Currency amount) {
  add(nonClearablePaymentKey(type, paymentType), amount.scaled());
}

void Updates::addNonClearableCorrection(ReceiptType type, Currency amount) {
  add(nonClearableCorrectionKey(type), amount.scaled());
}

// Values are read from the store at write time, and the change gets absolute values: each stored
// value plus its delta.
void Updates::writeTo(StateChange& change) const {
  for (auto it = deltas_.cbegin(); it != deltas_.cend(); ++it)
    change.put(it.key(), stored(store_, it.key()) + it.value());
}

// Removes every shift register and counter; the kept ones stay.
void clearShift(StateChange& change) { change.removePrefix(ShiftPrefix); }

// Also removes the kept registers: the cash in hand, the non-clearable sums and the kept counters.
void clearAll(StateChange& change) {
  clearShift(change);
  change.removePrefix(KeptPrefix);
}

}  // namespace registers
