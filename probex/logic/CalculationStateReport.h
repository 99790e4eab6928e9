#pragma once

#include <QDateTime>
#include <QStringList>

#include <cstdint>

// What the fiscal storage says of the settlements not yet confirmed by the data operator,
// as its settlement state report leaves it in the driver.
struct CalculationState {
  std::int32_t documentNumber = 0;
  std::uint32_t fiscalSign = 0;
  std::int32_t documentCount = 0;
  QDateTime firstUnconfirmed;  // of the first document still unconfirmed
};

// The four lines shown for the report: a blank, the label padded to 24, ": ", the value;
// the date and time in the user's locale.
QStringList calculationStateLines(const CalculationState& state);
