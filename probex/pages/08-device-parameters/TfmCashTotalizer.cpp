#include "TfmCashTotalizer.h"

#include "TDriver.h"

TfmCashTotalizer::TfmCashTotalizer(QWidget* parent)
    : RegisterListingPage(
          parent,
          {{QStringLiteral("btnReadCashRegisters"), QStringLiteral("Прочитать денежные регистры"),
            MethodId::GetCashReg, AddAllCashRegisters},
           {QStringLiteral("btnReadCashRegistersEx"),
            QStringLiteral("Прочитать расширенные регистры (К)"), MethodId::GetCashRegEx,
            AddAllCashRegistersEx},
           {QStringLiteral("btnFNCountersSync"),
            QStringLiteral("Синхронизировать регистры с счетчиками ФН"), MethodId::FNCountersSync,
            nullptr, [] { Check(Driver().FNCountersSync()); }}}) {}
