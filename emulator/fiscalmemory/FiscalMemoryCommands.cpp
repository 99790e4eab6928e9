/*
 * Implements the fiscal-memory commands and lists them in the table that fiscalMemoryCommands
 * hands out. Each entry wraps its handler in templates: whenPrinterFree refuses while a full
 * report is printing, and asTaxInspector checks the inspector's password, in that order. A call
 * refused for the printer therefore never touches the password block. Handlers read parameters
 * from call.properties, write results back there and leave a reason in device.refusalReason on a
 * refusal. Reports select stored shifts by number or date, print them at once or as a paced full
 * report, and echo the range they covered.
 */
#include "CommandTable.h"

#include "Device.h"
#include "DeviceClock.h"
#include "DeviceIdentity.h"
#include "FiscalMemory.h"
#include "FiscalMemoryReports.h"
#include "FullReport.h"
#include "PrintedDocument.h"
#include "Receipt.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"
#include "Shift.h"
#include "StateStore.h"
#include "TaxInspector.h"

#include <algorithm>

namespace {

using namespace fiscal_memory;
using enum Access;
using namespace command_modes;

constexpr int RnmDigits = 10;
constexpr int InnDigits = 12;
constexpr int SerialDigits = 16;
constexpr std::int64_t MaxTaxPassword = 99999999;

// Stores the reason and returns the code unchanged, so a handler can refuse in one return
// statement.
std::int32_t refuse(Device& device, std::int32_t code, const QString& reason) {
  device.refusalReason = reason;
  return code;
}

// Empty text fails, so a field needs between 1 and maxLength ASCII digits; e.g. "0123" passes a
// 10-digit limit, while "12a" and "" do not.
bool digitsOnly(const QString& text, int maxLength) {
  return !text.isEmpty() && text.size() <= maxLength &&
         std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Results carry dates as date-times at midnight of the recorded day.
QDateTime dayOf(const QDate& date) { return wallClock(date, QTime(0, 0)); }

// The running full report keeps the printer: the inspector's other commands wait for it
// or interrupt it.
template <CommandHandler handler>
std::int32_t whenPrinterFree(Device& device, Call& call) {
  if (device.fullReport.running())
    return refuse(device, result::WrongMode, QStringLiteral("печатается полный фискальный отчёт"));
  return handler(device, call);
}

template <CommandHandler handler>
std::int32_t asTaxInspector(Device& device, Call& call) {
  // Any nonzero code from admit, such as WrongPassword, ends the call before the handler runs.
  if (const std::int32_t code = tax_inspector::admit(device, call)) return code;
  return handler(device, call);
}

// Reads front and back, so the range must not be empty; every caller checks that first. Shifts
// come oldest first, which makes front the earliest.
void reportRange(Call& call, const std::vector<ShiftRecord>& range) {
  call.properties.setFirstSessionNumber(range.front().number);
  call.properties.setLastSessionNumber(range.back().number);
  call.properties.setFirstSessionDate(dayOf(range.front().date));
  call.properties.setLastSessionDate(dayOf(range.back().date));
}

// The shifts recorded whose number (or date) lies within first … last.
template <class Key>
std::vector<ShiftRecord> shiftsWithin(const StateStore& store, Key ShiftRecord::*key, Key first,
                                      Key last) {
  std::vector<ShiftRecord> range;
  // Both bounds are inclusive, e.g. first 5 and last 5 select shift 5 alone. The shifts are read
  // fresh from the store on each call.
  std::ranges::copy_if(shifts(store), std::back_inserter(range), [&](const ShiftRecord& shift) {
    return first <= shift.*key && shift.*key <= last;
  });
  return range;
}

std::int32_t noData(Device& device) {
  return refuse(device, result::FiscalMemoryNoData,
                QStringLiteral("в фискальной памяти нет смен в этом диапазоне"));
}

std::int32_t printReport(Device& device, Call& call, const std::vector<ShiftRecord>& range) {
  if (range.empty()) return noData(device);
  // A true ReportType picks the full report, which goes through full_report at the printer's pace;
  // a short report prints at once through documents.
  const bool full = call.properties.ReportType();
  const QStringList lines = fiscal_memory_reports::fiscalReport(device, range, full);
  const std::int32_t code =
      full ? full_report::start(device, lines) : documents::print(device, lines);
  // The range is reported only when printing started; a printer failure returns its code and
  // leaves the range properties unset.
  if (code == result::Ok) reportRange(call, range);
  return code;
}

std::int32_t fiscalize(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  const QString serial = identity::serialNumber(device);
  // Checks run in this order: serial number, free registrations, RNM, INN, then the new password,
  // and the first failure answers.
  if (serial.isEmpty())
    return refuse(device, result::SerialNumberNotSet,
                  QStringLiteral("до фискализации нужно ввести заводской номер"));
  const int number = fiscalizationCount(device.store) + 1;
  // With MaxFiscalizations 16, a 17th attempt is refused here, with no refusal reason set.
  if (number > MaxFiscalizations) return result::FiscalizationsExhausted;
  if (!digitsOnly(in.RNM(), RnmDigits))
    return refuse(device, result::InvalidParameters,
                  QStringLiteral("РНМ: от 1 до %1 цифр").arg(RnmDigits));
  if (!digitsOnly(in.INN(), InnDigits))
    return refuse(device, result::InvalidParameters,
                  QStringLiteral("ИНН: от 1 до %1 цифр").arg(InnDigits));
  // The upper bound 99999999 keeps the password within eight digits, and the lower bound rejects
  // negatives.
  if (in.NewPasswordTI() < 0 || in.NewPasswordTI() > MaxTaxPassword)
    return refuse(device, result::InvalidParameters,
                  QStringLiteral("пароль налогового инспектора: не больше 8 цифр"));
  // The session number is the last shift closed before this registration. The journal number joins
  // the serial's last eight characters with the registration number in two digits: serial
  // "1234567890" and number 3 give "3456789003".
  const Fiscalization record{
      number,
      in.NewPasswordTI(),
      in.RNM(),
      in.INN(),
      shift::lastClosedNumber(device.store),
      device.clock.now().date(),
      serial.right(8) + QStringLiteral("%1").arg(number, 2, 10, QChar(u'0'))};
  // The registration is printed before it is stored. A printer error returns with no record
  // written, while a commit failure after printing answers StorageFailure.
  if (const std::int32_t code =
          documents::print(device, fiscal_memory_reports::fiscalization(device, record)))
    return code;
  StateChange change;
  addFiscalization(change, device.store, record);
  if (!device.store.commit(change)) return result::StorageFailure;
  call.properties.setRegistrationNumber(number);
  // FreeRegistration is what remains after this one, e.g. 16 − 3 = 13.
  call.properties.setFreeRegistration(MaxFiscalizations - number);
  call.properties.setSessionNumber(record.sessionNumber);
  call.properties.setDate(dayOf(record.date));
  call.properties.setEKLZNumber(record.eklzNumber);
  return result::Ok;
}

// The registration number comes from the call. An unknown number gives nullopt and a reason saying
// how many registrations exist, and each caller answers FiscalMemoryNoData.
std::optional<Fiscalization> askedFiscalization(Device& device, const Call& call) {
  const auto record = fiscalization(device.store, call.properties.RegistrationNumber());
  if (!record)
    device.refusalReason =
        QStringLiteral("фискализаций в памяти: %1").arg(fiscalizationCount(device.store));
  return record;
}

std::int32_t fiscalizationParameters(Device& device, Call& call) {
  const auto record = askedFiscalization(device, call);
  if (!record) return result::FiscalMemoryNoData;
  // The cast to 32 bits holds because fiscalize never stores a password above 99999999.
  call.properties.setNewPasswordTI(std::int32_t(record->password));
  call.properties.setRNM(record->rnm);
  call.properties.setINN(record->inn);
  call.properties.setSessionNumber(record->sessionNumber);
  call.properties.setDate(dayOf(record->date));
  return result::Ok;
}

std::int32_t activationParameters(Device& device, Call& call) {
  const auto record = askedFiscalization(device, call);
  if (!record) return result::FiscalMemoryNoData;
  call.properties.setDate(dayOf(record->date));
  call.properties.setSessionNumber(record->sessionNumber);
  call.properties.setEKLZNumber(record->eklzNumber);
  return result::Ok;
}

std::int32_t rangeDatesAndSessions(Device& device, Call& call) {
  // The whole stored history is reported, from the first recorded shift to the last.
  const std::vector<ShiftRecord> all = shifts(device.store);
  if (all.empty())
    return refuse(device, result::FiscalMemoryNoData,
                  QStringLiteral("в фискальной памяти нет смен"));
  reportRange(call, all);
  return result::Ok;
}

std::optional<std::vector<ShiftRecord>> byNumbers(Device& device, const Call& call) {
  const int first = call.properties.FirstSessionNumber();
  const int last = call.properties.LastSessionNumber();
  // Equal bounds are allowed and only a reversed pair is refused; the callers answer that with
  // FirstShiftAfterLast or FirstDateAfterLast.
  if (first > last) {
    device.refusalReason =
        QStringLiteral("начальная смена %1 больше конечной %2").arg(first).arg(last);
    return std::nullopt;
  }
  return shiftsWithin(device.store, &ShiftRecord::number, first, last);
}

std::optional<std::vector<ShiftRecord>> byDates(Device& device, const Call& call) {
  // Only the date parts of the requested date-times count, so times of day never narrow the range.
  const QDate first = call.properties.FirstSessionDate().date();
  const QDate last = call.properties.LastSessionDate().date();
  if (first > last) {
    device.refusalReason = QStringLiteral("начальная дата позже конечной");
    return std::nullopt;
  }
  return shiftsWithin(device.store, &ShiftRecord::date, first, last);
}

std::int32_t reportForSessions(Device& device, Call& call) {
  const auto range = byNumbers(device, call);
  return range ? printReport(device, call, *range) : result::FirstShiftAfterLast;
}

std::int32_t reportForDates(Device& device, Call& call) {
  const auto range = byDates(device, call);
  return range ? printReport(device, call, *range) : result::FirstDateAfterLast;
}

// The range and sums are set only after the journal report has printed. Summ1 to Summ4 take the
// four total slots in index order.
std::int32_t journalReport(Device& device, Call& call, const std::vector<ShiftRecord>& range) {
  if (range.empty()) return noData(device);
  if (const std::int32_t code =
          documents::print(device, fiscal_memory_reports::journalReport(device, range)))
    return code;
  const Totals totals = fiscal_memory_reports::sum(range);
  reportRange(call, range);
  call.properties.setSumm1(totals[0]);
  call.properties.setSumm2(totals[1]);
  call.properties.setSumm3(totals[2]);
  call.properties.setSumm4(totals[3]);
  return result::Ok;
}

std::int32_t journalForSessions(Device& device, Call& call) {
  const auto range = byNumbers(device, call);
  return range ? journalReport(device, call, *range) : result::FirstShiftAfterLast;
}

std::int32_t journalForDates(Device& device, Call& call) {
  const auto range = byDates(device, call);
  return range ? journalReport(device, call, *range) : result::FirstDateAfterLast;
}

// Listed without whenPrinterFree in the table, since it must reach a report that is still
// printing.
std::int32_t interruptFullReport(Device& device, Call&) { return full_report::interrupt(device); }

// Reads the open shift's registers directly rather than the fiscal memory, and stores nothing.
std::int32_t operationalReport(Device& device, Call&) {
  Totals totals{};
  for (const ReceiptType type :
       {ReceiptType::Sale, ReceiptType::Buy, ReceiptType::ReturnSale, ReceiptType::ReturnBuy})
    totals[std::size_t(type)] =
        registers::cashAmount(device.store, registers::byType(registers::ReceiptAmounts, type));
  return documents::print(device, fiscal_memory_reports::operationalReport(
                                      device, shift::currentNumber(device.store), totals));
}

// The factory leaves the serial number to the service engineer, who enters it once; this
// model's number has at most 16 digits.
std::int32_t setSerialNumber(Device& device, Call& call) {
  // Surrounding spaces are dropped before the length check. Only the length is checked here;
  // identity::enterSerialNumber handles the rest and gives the result.
  const QString serial = call.properties.SerialNumber().trimmed();
  if (serial.size() > SerialDigits)
    return refuse(device, result::InvalidParameters,
                  QStringLiteral("заводской номер: от 1 до %1 цифр").arg(SerialDigits));
  return identity::enterSerialNumber(device, serial);
}

// The decimals are fixed by the first registration: the fiscal memory's totals are kept
// in them for good.
std::int32_t setPointPosition(Device& device, Call& call) {
  // Once any registration exists the decimals can no longer change.
  if (fiscalizationCount(device.store) > 0)
    return refuse(device, result::WrongMode,
                  QStringLiteral("положение точки меняется только до фискализации"));
  StateChange change;
  // A true PointPosition keeps two decimals, and false chooses none.
  setDecimals(change, call.properties.PointPosition() ? 2 : 0);
  return device.store.commit(change) ? result::Ok : result::StorageFailure;
}

// Each entry names the method, the access it needs, the mode it runs in and the wrapped handler.
// InterruptFullReport alone skips whenPrinterFree so it can reach a running report.
// SetPointPosition and SetSerialNumber skip the password check.
const Command commands[] = {
    {"Fiscalization", TaxInspector, Idle, whenPrinterFree<asTaxInspector<fiscalize>>},
    {"FiscalReportForDatesRange", TaxInspector, Idle,
     whenPrinterFree<asTaxInspector<reportForDates>>},
    {"FiscalReportForSessionRange", TaxInspector, Idle,
     whenPrinterFree<asTaxInspector<reportForSessions>>},
    {"GetFiscalizationParameters", TaxInspector, Any,
     whenPrinterFree<asTaxInspector<fiscalizationParameters>>},
    {"GetRangeDatesAndSessions", TaxInspector, Any,
     whenPrinterFree<asTaxInspector<rangeDatesAndSessions>>},
    {"GetShortReportInDatesRange", TaxInspector, Any,
     whenPrinterFree<asTaxInspector<journalForDates>>},
    {"GetShortReportInSessionRange", TaxInspector, Any,
     whenPrinterFree<asTaxInspector<journalForSessions>>},
    {"InterruptFullReport", TaxInspector, Any, asTaxInspector<interruptFullReport>},
    {"PrintOperationalTaxReport", TaxInspector, Any,
     whenPrinterFree<asTaxInspector<operationalReport>>},
    {"ReadEKLZActivizationParams", TaxInspector, Any,
     whenPrinterFree<asTaxInspector<activationParameters>>},
    {"SetPointPosition", SystemAdministrator, Idle, whenPrinterFree<setPointPosition>},
    {"SetSerialNumber", Anyone, Idle, whenPrinterFree<setSerialNumber>},
};

}  // namespace

// The span views the static table, so it stays valid for the program's whole run.
std::span<const Command> fiscalMemoryCommands() { return commands; }
