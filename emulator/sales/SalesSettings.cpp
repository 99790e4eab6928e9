#include "SalesSettings.h"

#include "Device.h"
#include "DeviceTables.h"

namespace sales_settings {
namespace {

// Fields of the cash register table.
enum Field {
  ZeroCashOnShiftClose = 3,
  DrawerOnReceipt = 4,
  CutType = 5,
  PrintCliche = 6,
  PrintAdvertising = 7,
  PrintNonClearable = 10,
  ComputeTaxes = 11,
  PrintTaxes = 12,
  ClicheLines = 13,
  AdvertisingLines = 14,
  PrintCashierNumber = 20,
  PrintCashierName = 21,
  DrawerOnCashMoves = 23,
  CashControl = 24,
  OpenShiftByItself = 25,
};

constexpr int TextRows = 14;
constexpr int TextField = 1;

std::int64_t number(const Device& device, Field field) {
  return std::get<std::int64_t>(
      device_tables::read(device.store, *device.profile, tables::cashRegister, 1, field));
}

QStringList texts(const Device& device, int first, int last) {
  QStringList lines;
  for (int row = first; row <= last; ++row) {
    const QString text = std::get<QString>(
        device_tables::read(device.store, *device.profile, tables::receiptTexts, row, TextField));
    if (!text.trimmed().isEmpty()) lines << text;
  }
  return lines;
}

}  // namespace

SalesSettings read(const Device& device) {
  SalesSettings s;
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
  return texts(device, 1, settings.clicheLines);
}

QStringList advertising(const Device& device, const SalesSettings& settings) {
  if (!settings.printAdvertising) return {};
  return texts(device, TextRows - settings.advertisingLines + 1, TextRows);
}

}  // namespace sales_settings
