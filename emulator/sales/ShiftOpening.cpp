/*
 * Opens a shift step by step. First the storage issues its opening document, then the report is
 * printed. Only after both succeed is the shift marked open in change, the check keys refreshed,
 * the documents counter raised and the printed lines remembered. A refusal from the storage or the
 * printer is returned as its code in place of the document, before any of those later writes.
 */
#include "ShiftOpening.h"

#include "CheckKeys.h"
#include "Device.h"
#include "FiscalBodies.h"
#include "PrintedDocument.h"
#include "SalesRegisters.h"
#include "Shift.h"
#include "StateStore.h"

std::variant<std::int32_t, fiscal::IssuedDocument> openShift(Device& device, StateChange& change,
                                                             int operatorNumber) {
  // currentNumber is last closed + 1 both before and after opening, so the report shows the number
  // the new shift takes.
  const int number = shift::currentNumber(device.store);
  const auto issued = fiscal::issueDocument(device, change, fiscal::DocumentType::OpenShift,
                                            fiscal_bodies::shift(device, operatorNumber, number));
  if (const auto* refused = std::get_if<std::int32_t>(&issued)) return *refused;
  const auto& document = std::get<fiscal::IssuedDocument>(issued);
  PrintedDocument printed(device);
  printed.header(device, operatorNumber, number)
      .centered(QStringLiteral("ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ"))
      .printedOnly(device, document)
      .separator()
      .fiscalFooter(document);
  // Printing comes before shift::open, so a printer failure returns before the shift is marked
  // open in change.
  if (const std::int32_t code = documents::print(device, printed.lines())) return code;
  shift::open(change, device.clock.now());
  fiscal::check_keys::refreshAtShiftOpening(device, change);
  registers::Updates updates(device.store);
  // One more document, added to the low half of the documents counter.
  updates.addCount(registers::DocumentsLow);
  updates.writeTo(change);
  documents::remember(change, printed.lines());
  return document;
}
