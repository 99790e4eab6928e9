#pragma once

#include <QStringList>

struct Device;

// What the cash register table (table 1) and the receipt texts table say about sales: the
// register reads them at each command, so a field written takes effect at once.
struct SalesSettings {
  bool zeroCashOnShiftClose = false;
  bool drawerOnReceipt = true;
  int cutType = 1;  // 0 none, 1 full, 2 partial
  bool printCliche = true;
  bool printAdvertising = true;
  bool printNonClearable = false;
  bool computeTaxes = true;
  bool printTaxes = true;
  int clicheLines = 4;
  int advertisingLines = 3;
  bool printCashierNumber = true;
  bool printCashierName = true;
  bool drawerOnCashMoves = true;
  bool cashControl = true;
  bool openShiftByItself = false;  // the first receipt opens the shift
};

namespace sales_settings {

SalesSettings read(const Device& device);
// The cliché: the first lines of the receipt texts table, those not empty.
QStringList cliche(const Device& device, const SalesSettings& settings);
// The advertising text: the last lines of the same table, those not empty.
QStringList advertising(const Device& device, const SalesSettings& settings);

}  // namespace sales_settings
