/*
 * Prints one test receipt: printReceipt locks the port, cancels a receipt left open, makes
 * seSaleCount sales each followed by seLineCount text lines, and closes the receipt with a zero
 * sum.
 */
#include "TfmTestReceipt.h"

#include "BusyRetry.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QScopeGuard>
#include <QSpinBox>

namespace {

constexpr int OpenReceiptMode = 8;
const Currency SalePrice = Currency::fromString(u"0.01");
constexpr double SaleQuantity = 0.001;

}  // namespace

TfmTestReceipt::TfmTestReceipt(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  // Zero is allowed: with no sales the loop in printReceipt is skipped and only the close is sent.
  seSaleCount =
      form.add(Field::spin(QStringLiteral("seSaleCount"), QStringLiteral("Количество продаж:"))
                   .range(0, 10000)
                   .value(3));
  seLineCount =
      form.add(Field::spin(QStringLiteral("seLineCount"), QStringLiteral("Количество строк:"))
                   .range(0, 10000)
                   .value(5));
  form.add(Button::action(QStringLiteral("btnPrintReceipt"), QStringLiteral("Тестовый чек"),
                          {&TFerox::LockPort, &TFerox::GetECRStatus, &TFerox::Sale,
                           &TFerox::PrintString, &TFerox::CloseCheck, &TFerox::UnlockPort},
                          [this] { printReceipt(); }));
}

void TfmTestReceipt::printReceipt() {
  TDriver& driver = Driver();
  Check(driver.LockPort());
  // The port is unlocked whichever way the method ends, including an early exit through Check.
  const auto unlock = qScopeGuard([] { Driver().UnlockPort(); });
  Check(driver.GetECRStatus());
  // Cancelling an open receipt first lets the first Sale start a fresh one.
  if (driver.ECRMode() == OpenReceiptMode) Check(driver.SysAdminCancelCheck());
  for (int sale = 1; sale <= seSaleCount->value(); ++sale) sell(sale);
  // Summ1 and the print string are reset; otherwise the close would still carry the last text
  // line.
  driver.setSumm1(Currency());
  driver.setStringForPrinting(QString());
  Check(callWhileBusy([&driver] { return driver.CloseCheck(); }));
}

void TfmTestReceipt::sell(int sale) {
  TDriver& driver = Driver();
  // Waits for the previous sale's lines to finish printing before the next Sale.
  Check(driver.WaitForPrinting());
  driver.setPrice(SalePrice);
  driver.setQuantity(SaleQuantity);
  driver.setDepartment(1);
  driver.setTax1(0);
  driver.setTax2(0);
  driver.setTax3(0);
  driver.setTax4(0);
  driver.setStringForPrinting(QStringLiteral("Продажа № %1").arg(sale));
  Check(callWhileBusy([&driver] { return driver.Sale(); }));
  // Text lines go to the receipt ribbon only; the setting holds for every PrintString that
  // follows.
  driver.setUseJournalRibbon(false);
  driver.setUseReceiptRibbon(true);
  for (int line = 1; line <= seLineCount->value(); ++line) {
    driver.setStringForPrinting(QStringLiteral("Продажа № %1, строка %2").arg(sale).arg(line));
    Check(driver.PrintString());
  }
}
