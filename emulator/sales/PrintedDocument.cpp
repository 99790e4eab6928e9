/*
 * Lays out the lines of a printed document and sends them to the printer. A PrintedDocument is
 * built by chained calls, each appending laid-out lines at the width fixed in the constructor. Its
 * lines() then go to documents::print, which adds the cliché and, for receipts, the advertising,
 * converts each line for the code page, prints, and cuts or ends the document. remember, last and
 * forget keep the last printed text in the state store under one key so it can be repeated.
 */
#include "PrintedDocument.h"

#include "Device.h"
#include "DeviceCodePage.h"
#include "DocumentCompletion.h"
#include "DocumentTagRules.h"
#include "FiscalBodies.h"
#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "PrintLayout.h"
#include "PrinterFonts.h"
#include "SalesSettings.h"
#include "StateStore.h"

namespace {

constexpr int OrdinaryFont = 1;
const QString LastDocumentKey = QStringLiteral("receipt/lastDocument");

}  // namespace

// The width in characters is the model's print width divided by the ordinary font's character
// width; for example, 576 and 12 give 48 characters per line.
PrintedDocument::PrintedDocument(const Device& device)
    : width_(device.profile->printWidth / findFont(OrdinaryFont)->charWidth) {}

PrintedDocument& PrintedDocument::centered(const QString& text) {
  lines_ << layout::centred(text, width_);
  return *this;
}

PrintedDocument& PrintedDocument::text(const QString& text) {
  if (!text.isEmpty()) lines_ << layout::atWords(text, width_);
  return *this;
}

PrintedDocument& PrintedDocument::pair(const QString& label, const QString& value) {
  lines_ << layout::labelled(label, value, width_);
  return *this;
}

PrintedDocument& PrintedDocument::amount(const QString& label, Currency value) {
  // The value is printed with a leading '=', so 1234.5 becomes "=1234.50".
  return pair(label, u'=' + moneyText(value));
}

PrintedDocument& PrintedDocument::separator() {
  lines_ << QString(width_, u'-');
  return *this;
}

PrintedDocument& PrintedDocument::header(const Device& device, int operatorNumber,
                                         int shiftNumber) {
  const QDateTime now = device.clock.now();
  // The date and time come from the device clock, with the shift number set flush right on the
  // same pair line.
  pair(now.toString(QStringLiteral("dd.MM.yy hh:mm")), QStringLiteral("СМЕНА %1").arg(shiftNumber));
  const SalesSettings settings = sales_settings::read(device);
  QStringList cashier;
  // An operator number of 0 or less prints no cashier line. Otherwise the number and the name each
  // appear only if the sales settings ask for them, joined by a space, and the line is left out
  // when neither is set.
  if (operatorNumber > 0 && settings.printCashierNumber) cashier << QString::number(operatorNumber);
  if (operatorNumber > 0 && settings.printCashierName)
    cashier << fiscal_bodies::cashierName(device, operatorNumber);
  if (!cashier.isEmpty()) pair(QStringLiteral("КАССИР"), cashier.join(u' '));
  return *this;
}

PrintedDocument& PrintedDocument::fiscalFooter(const fiscal::IssuedDocument& document) {
  pair(QStringLiteral("ФД"), QString::number(document.number));
  pair(QStringLiteral("ФП"), QString::number(document.fiscalSign));
  pair(QStringLiteral("ДАТА"), document.dateTime.toString(QStringLiteral("dd.MM.yy hh:mm")));
  pair(QStringLiteral("ФФД"), fiscal::formatVersionName(document.formatVersion));
  return *this;
}

PrintedDocument& PrintedDocument::printedOnly(const Device& device,
                                              const fiscal::IssuedDocument& document) {
  // The storage picks, from the document's type and format version, which of its records are
  // printed without being signed.
  const QByteArray records =
      fiscal::printedOnlyRecords(fiscal::Storage(device), fiscal::DocumentType(document.type),
                                 document.formatVersion, document.records);
  // Records that fail to parse give an empty list, so nothing is added.
  for (const fiscal::TlvRecord& record :
       fiscal::TlvReader::parse(records).value_or(std::vector<fiscal::TlvRecord>())) {
    // Blank values are skipped. The user's name and any tag missing from the catalogue print as
    // plain text; the others print as "name:" and value pairs.
    if (record.text().trimmed().isEmpty()) continue;
    const fiscal::FiscalTag* known = fiscal::findFiscalTag(record.tag);
    if (record.tag == fiscal::tag::UserName || !known)
      text(record.text());
    else
      pair(QString::fromUtf16(known->name) + u':', record.text());
  }
  return *this;
}

QString moneyText(Currency amount) {
  // Currency is held scaled; dividing by Scale/100 gives whole kopecks and drops any finer part
  // toward zero. The sign is written on its own because the rouble part cannot carry it for small
  // amounts: -5 kopecks gives 0 roubles, yet it prints as "-0.05".
  const std::int64_t kopecks = amount.scaled() / (Currency::Scale / 100);
  const std::uint64_t magnitude = kopecks < 0 ? std::uint64_t(-kopecks) : std::uint64_t(kopecks);
  return QStringLiteral("%1%2.%3")
      .arg(kopecks < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 100)
      .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// Six decimals are written first, then trailing zeros are cut while more than three remain. So
// 1000000 goes from "1.000000" to "1.000", 125000 gives "0.125", and 1234567 keeps "1.234567".
QString quantityText(std::int64_t millionths) {
  QString text = QStringLiteral("%1.%2")
                     .arg(millionths / 1000000)
                     .arg(millionths % 1000000, 6, 10, QLatin1Char('0'));
  while (text.endsWith(u'0') && text.size() - text.indexOf(u'.') > 4) text.chop(1);
  return text;
}

namespace documents {

std::int32_t print(Device& device, const QStringList& lines, Kind kind) {
  constexpr int NoCut = 0;
  constexpr int PartialCut = 2;
  const SalesSettings settings = sales_settings::read(device);
  // The cliché goes above every document and the advertising only below a receipt; every line is
  // then converted to what the device's code page can print.
  QStringList printable = sales_settings::cliche(device, settings) + lines;
  if (kind == Kind::Receipt) printable += sales_settings::advertising(device, settings);
  for (QString& line : printable) line = codepage::printable(line);
  // A model with a journal station keeps its control copy of every document there.
  const Stations stations{.receipt = true, .journal = device.printer.hasJournal()};
  // A printer error returns at once, before any cut or end of document.
  if (const std::int32_t code = device.printer.print(stations, printable)) return code;
  // Without a cutter, or with cut type 0 in the settings, the document is only ended; cut type 2
  // (PartialCut) passes true to cut, and any other type passes false.
  if (!device.printer.hasCutter() || settings.cutType == NoCut) return device.printer.endDocument();
  return device.printer.cut(settings.cutType == PartialCut);
}

void remember(StateChange& change, const QStringList& lines) {
  // Stored as one string joined by newlines, which last() splits again.
  change.put(LastDocumentKey, lines.join(u'\n'));
}

void forget(StateChange& change) { change.remove(LastDocumentKey); }

std::optional<QStringList> last(const StateStore& store) {
  // When nothing is stored, because nothing was remembered or it was forgotten, the result is
  // nullopt rather than an empty list.
  const auto text = store.value(LastDocumentKey);
  if (!text) return std::nullopt;
  return text->split(u'\n');
}

}  // namespace documents
