/*
 * Declares the cash register page as a register listing with three buttons: two sweeps that list
 * every cash register or every extended register into the memo, and a plain action that
 * synchronises the registers with the fiscal storage's counters and checks the driver's result.
 */
#include "TfmCashTotalizer.h"

#include "TDriver.h"

TfmCashTotalizer::TfmCashTotalizer(QWidget* parent)
    : RegisterListingPage(
          parent,
          {{QStringLiteral("btnReadCashRegisters"), QStringLiteral("Прочитать денежные регистры"),
            &TFerox::GetCashReg, AddAllCashRegisters},
           {QStringLiteral("btnReadCashRegistersEx"),
            QStringLiteral("Прочитать расширенные регистры (К)"), &TFerox::GetCashRegEx,
            AddAllCashRegistersEx},
           {QStringLiteral("btnFNCountersSync"),
            QStringLiteral("Синхронизировать регистры с счетчиками ФН"), &TFerox::FNCountersSync,
            nullptr, [] { Check(Driver().FNCountersSync()); }}}) {}
