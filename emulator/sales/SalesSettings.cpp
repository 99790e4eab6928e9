/*
 * Reads the sales fields of the device tables anew on every call into a SalesSettings value. It
 * also picks the cliché and advertising lines out of the receipt texts table. cliche and
 * advertising take a SalesSettings read beforehand, so the flags and line counts they use come
 * from that reading.
 */
#include "SalesSettings.h"

#include "Device.h"
#include "DeviceTables.h"

namespace sales_settings {
namespace {

// Only for fields that hold a number: std::get takes the int64 alternative of the value read.
std::int64_t number(const Device& device, NamedField field) {
  return std::get<std::int64_t>(device_tables::read(device.store, *device.profile, field));
}

// Covers rows first to last inclusive, so the list can be shorter than the range; when last is
// below first (no cliché lines gives rows 1 to 0) the list is empty.
QStringList texts(const Device& device, int first, int last) {
  QStringList lines;
  for (int row = first; row <= last; ++row) {
    const QString text = std::get<QString>(
        device_tables::read(device.store, *device.profile, NamedField::ReceiptText, row));
    // The row is kept as stored; trimming only decides whether it counts as empty.
    if (!text.trimmed().isEmpty()) lines << text;
  }
  return lines;
}

}  // namespace

SalesSettings read(const Device& device) {
  using enum NamedField;
  SalesSettings s;
  // Every flag counts as on for any nonzero value, not only 1.
  s.zeroCashOnShiftClose = number(device, ZeroCashOnShiftClose) != 0;
  s.drawerOnReceipt = number(device, DrawerOnReceipt) != 0;
  s.cutType = int(number(device, CutType));
  s.printCliche = number(device, PrintCliche) != 0;
  s.printAdvertising = number(device, PrintAdvertising) != 0;
  s.printNonClearable = number(device, PrintNonClearable) != 0;
  s.computeTaxes = number(device, ComputeTaxes) != 0;
  s.printTaxes = number(device, PrintTaxes) != 0;
  s.clicheLines = int(number(device, ClicheLines));
  s.advertisingLines = int(number(device, AdvertisingLines));
  s.printCashierNumber = number(device, PrintCashierNumber) != 0;
  s.printCashierName = number(device, PrintCashierName) != 0;
  s.drawerOnCashMoves = number(device, DrawerOnCashMoves) != 0;
  s.cashControl = number(device, CashControl) != 0;
  s.openShiftByItself = number(device, OpenShiftByItself) != 0;
  return s;
}

QStringList cliche(const Device& device, const SalesSettings& settings) {
  if (!settings.printCliche) return {};
  // Counts from the top of the table: with 4 cliché lines, rows 1 to 4.
  return texts(device, 1, settings.clicheLines);
}

QStringList advertising(const Device& device, const SalesSettings& settings) {
  if (!settings.printAdvertising) return {};
  const int lastRow = tables::receiptTexts.rows;
  // Counts back from the table's last row: with N rows and 3 advertising lines, rows N-2 to N.
  return texts(device, lastRow - settings.advertisingLines + 1, lastRow);
}

}  // namespace sales_settings
