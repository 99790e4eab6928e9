/*
 * Runs the printer's document commands: nonfiscal documents, titles, the cliché and advertising
 * texts, the test run, the journal, attributes and the print buffer. Printed text goes through
 * printReceiptLines, which sends it to the receipt station only. Ending a document goes through
 * finish: the advertising text, then the prints held for the end, either by endDocument or by a
 * cut. Commands that change stored counters stage them in a StateChange and commit it only after
 * their printing succeeds, so a failed print leaves the counters as they were.
 */
#include "CommandHandlers.h"

#include "Device.h"
#include "DeviceCodePage.h"
#include "DeviceStatus.h"
#include "NonfiscalDocument.h"
#include "PrintedDocument.h"
#include "PrinterFonts.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"
#include "SalesSettings.h"
#include "SalesSupport.h"

namespace printer_documents {
namespace {

// Cut types from the cash register table: 0 gives no cut, 2 a partial cut, and any other value a
// full cut.
constexpr int NoCut = 0;
constexpr int PartialCut = 2;
constexpr int MaxRunningPeriod = 99;  // minutes

// An empty list succeeds without calling the printer, so the last print result stays as it was.
std::int32_t printReceiptLines(Device& device, QStringList lines) {
  if (lines.isEmpty()) return result::Ok;
  for (QString& line : lines) line = codepage::printable(line);
  return device.printer.print({.receipt = true}, lines);
}

// The texts are the receipt texts table's, printed on request even when the table says
// documents go without them.
SalesSettings withTexts(const Device& device) {
  SalesSettings settings = sales_settings::read(device);
  settings.printCliche = true;
  settings.printAdvertising = true;
  return settings;
}

// The end of a document: the advertising text when asked for, what the printer held for
// the end, then the cut the cash register table chooses.
std::int32_t finish(Device& device, bool withAdvertising) {
  // A failed advertising print returns before the document ends, so the prints held for it stay
  // held.
  const SalesSettings settings = withTexts(device);
  if (withAdvertising)
    if (const auto code = printReceiptLines(device, sales_settings::advertising(device, settings)))
      return code;
  // The cut ends the document itself, so endDocument is called only when no cut follows.
  if (!device.printer.hasCutter() || settings.cutType == NoCut) return device.printer.endDocument();
  return device.printer.cut(settings.cutType == PartialCut);
}

}  // namespace

std::int32_t openNonfiscalDocument(Device& device, Call&) {
  StateChange change;
  // Opening only stages the document's state; nothing is printed.
  nonfiscal_document::open(change);
  return sales::commit(device, change);
}

std::int32_t closeNonFiscalDocument(Device& device, Call&) {
  if (!nonfiscal_document::isOpen(device.store)) return result::WrongMode;
  // The document is finished on paper first, so a print failure leaves it open and its counter
  // unchanged.
  if (const std::int32_t code = finish(device, true)) return code;
  StateChange change;
  nonfiscal_document::close(change);
  registers::Updates updates(device.store);
  updates.addCount(registers::DocumentsLow);
  updates.writeTo(change);
  return sales::commit(device, change);
}

std::int32_t printDocumentTitle(Device& device, Call& call) {
  PropertyBag& io = call.properties;
  // A negative number or a name the code page cannot encode is refused before anything prints.
  if (io.DocumentNumber() < 0 || !codepage::fits(io.DocumentName()))
    return result::InvalidParameters;
  PrintedDocument title(device);
  // Two centred lines: the name, then the number, e.g. 15 gives "№ 15".
  title.centered(io.DocumentName()).centered(QStringLiteral("№ %1").arg(io.DocumentNumber()));
  if (const std::int32_t code = printReceiptLines(device, title.lines())) return code;
  StateChange change;
  registers::Updates updates(device.store);
  updates.addCount(registers::DocumentsLow);
  updates.writeTo(change);
  if (const std::int32_t code = sales::commit(device, change)) return code;
  // Read only once the commit has succeeded.
  io.setOpenDocumentNumber(std::int32_t(status::documentCount(device)));
  return result::Ok;
}

std::int32_t printCliche(Device& device, Call&) {
  return printReceiptLines(device, sales_settings::cliche(device, withTexts(device)));
}

std::int32_t printTrailer(Device& device, Call&) {
  return printReceiptLines(device, sales_settings::advertising(device, withTexts(device)));
}

std::int32_t finishDocument(Device& device, Call& call) {
  const int finishMode = call.properties.FinishDocumentMode();
  // Mode 1 prints the advertising text before the end, 0 goes straight to it, and any other value
  // is refused.
  if (finishMode != 0 && finishMode != 1) return result::InvalidParameters;
  return finish(device, finishMode == 1);
}

std::int32_t readPrintBufferLineNumber(Device& device, Call& call) {
  // Two separate counts: the lines the buffer holds now and the lines printed since it was last
  // cleared.
  call.properties.setPrintBufferLineNumber(std::int32_t(device.printer.buffer().size()));
  call.properties.setLineNumber(std::int32_t(device.printer.printedLines()));
  return result::Ok;
}

std::int32_t readPrintBufferLine(Device& device, Call& call) {
  PropertyBag& io = call.properties;
  const auto& buffer = device.printer.buffer();
  const int number = io.LineNumber();
  // Line numbers count from 0, oldest first: with 3 lines kept, 0 to 2 are read and 3 is refused.
  if (number < 0 || number >= int(buffer.size())) return result::InvalidParameters;
  const QString& kept = buffer[std::size_t(number)];
  switch (io.PrintBufferFormat()) {
    case 0:
      io.setStringForPrinting(kept);
      return result::Ok;
    case 1:
      io.setStringForPrinting(kept.trimmed());
      return result::Ok;
    case 2: {
      const int width = device.profile->printWidth / findFont(1)->charWidth;
      // Format 2 pads with spaces on the right to the ordinary font's line width (a 10-character
      // line in a 48-character width gets 38 spaces); a longer line is not cut.
      io.setStringForPrinting(kept.leftJustified(width, u' '));
      return result::Ok;
    }
    default:
      return result::InvalidParameters;
  }
}

std::int32_t clearPrintBuffer(Device& device, Call&) {
  device.printer.clearBuffer();
  return result::Ok;
}

std::int32_t test(Device& device, Call& call) {
  const int period = call.properties.RunningPeriod();
  const QDateTime now = device.clock.now();
  // Period 0 runs until interrupted; a run still going refuses a new one with WrongMode.
  if (period < 0 || period > MaxRunningPeriod) return result::InvalidParameters;
  if (device.printer.testRunning(now)) return result::WrongMode;
  PrintedDocument page(device);
  page.centered(QStringLiteral("ТЕСТОВЫЙ ПРОГОН"));
  page.pair(QStringLiteral("ПЕРИОД, МИН"), QString::number(period));
  page.text(
      QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдежзийклмнопрстуфхцчшщъыьэюя "
                     "0123456789"));
  if (const std::int32_t code = printReceiptLines(device, page.lines())) return code;
  // The run starts only after its page has printed; a period of 5 ends it 300 seconds from now.
  device.printer.startTestRun(period == 0 ? std::nullopt
                                          : std::optional(now.addSecs(qint64(period) * 60)));
  return result::Ok;
}

std::int32_t interruptTest(Device& device, Call&) {
  if (!device.printer.testRunning(device.clock.now())) return result::WrongMode;
  // The run is stopped before its closing page prints, so a failed printout still leaves it
  // stopped.
  device.printer.stopTestRun();
  PrintedDocument page(device);
  return printReceiptLines(device,
                           page.centered(QStringLiteral("ТЕСТОВЫЙ ПРОГОН ПРЕРВАН")).lines());
}

std::int32_t journalOperation(Device& device, Call& call) {
  constexpr int PrintJournal = 0;
  constexpr int ClearJournal = 1;
  // Models without a journal refuse every operation type, even an unknown one.
  if (!device.printer.hasJournal()) return result::NotSupported;
  switch (call.properties.OperationType()) {
    case PrintJournal: {
      PrintedDocument heading(device);
      heading.centered(QStringLiteral("КОНТРОЛЬНАЯ ЛЕНТА"));
      // The heading comes first, then the journal lines, all on the receipt station.
      return printReceiptLines(device, heading.lines() + device.printer.journalSinceCleared());
    }
    case ClearJournal:
      return device.printer.clearJournal();
    default:
      return result::InvalidParameters;
  }
}

std::int32_t printAttribute(Device& device, Call& call) {
  constexpr int LastAttribute = 255;
  const PropertyBag& in = call.properties;
  // Numbers from 0 to 255 are accepted; the value's byte references are resolved, and
  // printReceiptLines makes the line printable.
  if (in.AttributeNumber() < 0 || in.AttributeNumber() > LastAttribute)
    return result::InvalidParameters;
  PrintedDocument attribute(device);
  attribute.text(QStringLiteral("РЕКВИЗИТ %1: ").arg(in.AttributeNumber()) +
                 codepage::withBytesReferenced(in.AttributeValue()));
  return printReceiptLines(device, attribute.lines());
}

}  // namespace printer_documents
