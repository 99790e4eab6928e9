/*
 * Builds the printed lines of the fiscal-memory documents with PrintedDocument. Each document is
 * opened by headed with the serial number, the current clock time and a centered title. Amounts
 * pass through money, which follows the stored decimals. Ranges and sums come from the shift
 * records the caller selected. The functions only return lines; the caller decides how they are
 * printed.
 */
#include "FiscalMemoryReports.h"

#include "Device.h"
#include "PrintedDocument.h"
#include "Receipt.h"

#include <QLocale>

namespace fiscal_memory_reports {
namespace {

using fiscal_memory::ShiftRecord;
using fiscal_memory::Totals;

// Amounts with the decimals SetPointPosition chose: none leaves whole roubles.
QString money(const Device& device, Currency amount) {
  // With zero decimals the scaled count is divided by Currency::Scale, so only whole units are
  // printed.
  if (fiscal_memory::decimals(device) == 2) return moneyText(amount);
  return QString::number(amount.scaled() / Currency::Scale);
}

// Prints day, month and two-digit year separated by dots.
QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yy")); }

PrintedDocument headed(const Device& device, const QString& title) {
  PrintedDocument document(device);
  document.pair(QStringLiteral("ЗН ККТ"), fiscal_memory::serialNumber(device))
      .pair(QStringLiteral("Дата"), device.clock.now().toString(QStringLiteral("dd.MM.yy hh:mm")))
      .centered(title);
  return document;
}

void addTotals(PrintedDocument& document, const Device& device, const Totals& totals) {
  // The four rows follow the receipt types in a fixed order, and each reads the slot indexed by
  // its type's value.
  for (const ReceiptType type :
       {ReceiptType::Sale, ReceiptType::Buy, ReceiptType::ReturnSale, ReceiptType::ReturnBuy})
    document.pair(receiptTypeTitle(type), money(device, totals[std::size_t(type)]));
}

// Reads front and back, so the range must not be empty; the command handlers check that before
// printing.
void addRange(PrintedDocument& document, const std::vector<ShiftRecord>& range) {
  document
      .pair(QStringLiteral("Смены"),
            QStringLiteral("%1 - %2").arg(range.front().number).arg(range.back().number))
      .pair(QStringLiteral("Даты"), QStringLiteral("%1 - %2").arg(dateText(range.front().date),
                                                                  dateText(range.back().date)));
}

}  // namespace

QStringList fiscalization(const Device& device, const fiscal_memory::Fiscalization& record) {
  PrintedDocument document = headed(device, QStringLiteral("ФИСКАЛИЗАЦИЯ"));
  document.pair(QStringLiteral("Номер фискализации"), QString::number(record.number))
      .pair(QStringLiteral("Осталось"),
            QString::number(fiscal_memory::MaxFiscalizations - record.number))
      .pair(QStringLiteral("РНМ"), record.rnm)
      .pair(QStringLiteral("ИНН"), record.inn)
      .pair(QStringLiteral("Смена"), QString::number(record.sessionNumber))
      .pair(QStringLiteral("ЭКЛЗ"), record.eklzNumber)
      .centered(QStringLiteral("ФП"));
  return document.lines();
}

QStringList fiscalReport(const Device& device, const std::vector<ShiftRecord>& range, bool full) {
  PrintedDocument document = headed(device, full ? QStringLiteral("ПОЛНЫЙ ФИСКАЛЬНЫЙ ОТЧЕТ")
                                                 : QStringLiteral("СОКРАЩЕННЫЙ ФИСКАЛЬНЫЙ ОТЧЕТ"));
  // The RNM and INN come from the latest registration, whose number equals the count; before any
  // registration these lines are left out.
  if (const auto last = fiscal_memory::fiscalization(
          device.store, fiscal_memory::fiscalizationCount(device.store))) {
    document.pair(QStringLiteral("РНМ"), last->rnm).pair(QStringLiteral("ИНН"), last->inn);
  }
  addRange(document, range);
  // A full report adds a section per shift, with its number, date and four totals, before the
  // grand totals.
  if (full) {
    for (const ShiftRecord& shift : range) {
      document.separator().pair(QStringLiteral("Смена %1").arg(shift.number), dateText(shift.date));
      addTotals(document, device, shift.totals);
    }
  }
  document.separator().centered(QStringLiteral("ИТОГО"));
  addTotals(document, device, sum(range));
  return document.lines();
}

QStringList journalReport(const Device& device, const std::vector<ShiftRecord>& range) {
  PrintedDocument document = headed(device, QStringLiteral("ИТОГИ СМЕН ЭКЛЗ"));
  addRange(document, range);
  addTotals(document, device, sum(range));
  return document.lines();
}

QStringList operationalReport(const Device& device, int shiftNumber, const Totals& totals) {
  PrintedDocument document = headed(device, QStringLiteral("ОПЕРАТИВНЫЙ ОТЧЕТ НИ"));
  document.pair(QStringLiteral("Смена"), QString::number(shiftNumber));
  addTotals(document, device, totals);
  return document.lines();
}

QString interruptionMark() { return QStringLiteral("ОТЧЕТ ПРЕРВАН"); }

// Adds slot by slot with Currency's own addition; an empty range gives all zeros.
Totals sum(const std::vector<ShiftRecord>& range) {
  Totals totals{};
  for (const ShiftRecord& shift : range)
    for (std::size_t i = 0; i < totals.size(); ++i) totals[i] = totals[i] + shift.totals[i];
  return totals;
}

}  // namespace fiscal_memory_reports
