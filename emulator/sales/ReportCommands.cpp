/*
 * Prints the shift reports. The report with clearing closes the shift: it issues the closing
 * fiscal document, prints the totals or keeps them in the report buffer, bumps the counters,
 * records the shift in fiscal memory and closes it. All of that goes into one StateChange
 * committed at the end, so a refusal at any step leaves the stored state as it was. The other
 * reports only print, and the report without clearing also counts itself. The buffer is printed
 * and emptied later in one go.
 */
#include "SalesCommands.h"

#include "Device.h"
#include "FiscalBodies.h"
#include "FiscalMemory.h"
#include "FiscalStorage.h"
#include "PrintedDocument.h"
#include "ReportBuffer.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"
#include "SalesSettings.h"
#include "SalesSupport.h"
#include "Shift.h"
#include "ShiftReport.h"
#include "StateStore.h"

namespace report_commands {
namespace {

// The report with clearing: the closing document, the report printed or kept in the
// buffer, the shift closed and its registers cleared, in one change.
std::int32_t closeShift(Device& device, Call& call, bool intoBuffer) {
  const int operatorNumber = sales::operatorOf(call.properties);
  const int number = shift::currentNumber(device.store);
  QJsonArray buffer = report_buffer::reports(device.store);
  // This is checked before anything is built, so a buffer already holding Capacity reports refuses
  // the whole close.
  if (intoBuffer && buffer.size() >= report_buffer::Capacity) return result::ReportBufferFull;
  StateChange change;
  const auto issued = fiscal::issueDocument(device, change, fiscal::DocumentType::CloseShift,
                                            fiscal_bodies::shift(device, operatorNumber, number));
  if (const auto* refused = std::get_if<std::int32_t>(&issued)) return *refused;
  const auto& document = std::get<fiscal::IssuedDocument>(issued);
  // The totals are read from the store before the change that closes the shift is committed, so
  // they show the shift being closed.
  const QStringList lines = shift_report::totals(device, operatorNumber, &document);
  if (intoBuffer) {
    buffer.append(lines.join(u'\n'));
    report_buffer::save(change, buffer);
  } else if (const std::int32_t code = documents::print(device, lines)) {
    return code;
  }
  registers::Updates updates(device.store);
  updates.addCount(registers::DocumentsLow);
  updates.addCount(registers::ClosedShiftsLow);
  // The cash in hand is zeroed by adding its negation, since Updates only adds deltas to the
  // stored values.
  if (sales_settings::read(device).zeroCashOnShiftClose)
    updates.addCash(registers::CashInHand,
                    -registers::cashAmount(device.store, registers::CashInHand));
  updates.writeTo(change);
  // A full fiscal memory refuses the close with nothing committed.
  if (!fiscal_memory::recordShift(device, change, number)) return result::FiscalMemoryFull;
  shift::close(change, device.store);
  // Only a printed report is remembered; a buffered one reaches paper later through
  // zReportFromBuffer.
  if (!intoBuffer) documents::remember(change, lines);
  if (const std::int32_t code = sales::commit(device, change)) return code;
  call.properties.setDocumentNumber(std::int32_t(document.number));
  call.properties.setFiscalSign(std::int32_t(document.fiscalSign));
  call.properties.setSessionNumber(number);
  return result::Ok;
}

// Shared by the read-only reports: they print and change no state.
std::int32_t printReport(Device& device, Call& call, QStringList (*report)(const Device&, int)) {
  return documents::print(device, report(device, sales::operatorOf(call.properties)));
}

}  // namespace

std::int32_t reportWithoutCleaning(Device& device, Call& call) {
  // nullptr means no closing document goes with this report.
  const QStringList lines =
      shift_report::totals(device, sales::operatorOf(call.properties), nullptr);
  // The report is printed before it is counted, so a failed print leaves the X-report and document
  // counters unchanged.
  if (const std::int32_t code = documents::print(device, lines)) return code;
  StateChange change;
  registers::Updates updates(device.store);
  updates.addCount(registers::XReportCount);
  updates.addCount(registers::DocumentsLow);
  updates.writeTo(change);
  return sales::commit(device, change);
}

std::int32_t reportWithCleaning(Device& device, Call& call) {
  return closeShift(device, call, false);
}

std::int32_t zReportInBuffer(Device& device, Call& call) { return closeShift(device, call, true); }

std::int32_t zReportFromBuffer(Device& device, Call&) {
  const QJsonArray buffer = report_buffer::reports(device.store);
  if (buffer.isEmpty()) return result::ReportBufferEmpty;
  QStringList lines;
  // Each stored report is split back into lines, and all of them print as one document in the
  // order they were buffered.
  for (const QJsonValue& report : buffer) lines << report.toString().split(u'\n');
  if (const std::int32_t code = documents::print(device, lines)) return code;
  StateChange change;
  // The empty list removes the buffer key, and this happens only after the print succeeded.
  report_buffer::save(change, {});
  return sales::commit(device, change);
}

std::int32_t departmentReport(Device& device, Call& call) {
  return printReport(device, call, shift_report::departments);
}

std::int32_t taxReport(Device& device, Call& call) {
  return printReport(device, call, shift_report::taxes);
}

std::int32_t operationRegReport(Device& device, Call& call) {
  return printReport(device, call, shift_report::operationRegisters);
}

std::int32_t cashierReport(Device& device, Call& call) {
  return printReport(device, call, shift_report::cashiers);
}

std::int32_t hourlyReport(Device& device, Call& call) {
  return printReport(device, call, shift_report::hours);
}

std::int32_t wareReport(Device& device, Call& call) {
  return printReport(device, call, shift_report::wares);
}

}  // namespace report_commands
