/*
 * A register-listing page with two sweeps, over the cash registers and the extended cash
 * registers, plus one ordinary action that synchronises the registers with the FN counters. The
 * listing, the stop button and the button states come from RegisterListingPage.
 */
#include "TfmCashTotalizer.h"

#include "TDriver.h"

TfmCashTotalizer::TfmCashTotalizer(QWidget* parent) : RegisterListingPage(parent) {
  addSweepButton(QStringLiteral("btnReadCashRegisters"),
                 QStringLiteral("Прочитать денежные регистры"), QStringLiteral("GetCashReg"),
                 AddAllCashRegisters);
  addSweepButton(QStringLiteral("btnReadCashRegistersEx"),
                 QStringLiteral("Прочитать расширенные регистры (К)"),
                 QStringLiteral("GetCashRegEx"), AddAllCashRegistersEx);
  // Unlike the sweeps, this button writes nothing to the listing; its result only passes through
  // Check.
  addActionButton(QStringLiteral("btnFNCountersSync"),
                  QStringLiteral("Синхронизировать регистры с счетчиками ФН"),
                  QStringLiteral("FNCountersSync"), [] { Check(Driver().FNCountersSync()); });
}
