/*
 * Draws the load test's values. applied picks one by apply type through randomBetween or
 * GetCycleValue, and appliedTaxSystem maps the result onto the tax system table. Each random value
 * comes from the caller's Uniform source.
 */
#include "TestReceiptPlan.h"

#include "PaymentItemSigns.h"
#include "SettlementSigns.h"
#include "TaxSystems.h"

#include <cmath>

int GetCycleValue(int n, int bound) {
  if (bound < 1) return n;
  // With bound 3, n = 1 to 4 gives 1, 2, 3, 1. Because % truncates toward zero, n = 0 gives 0.
  return ((n - 1) % bound) + 1;
}

int randomBetween(const Uniform& uniform, int low, int high) {
  if (high <= low) return low;
  const int span = high - low + 1;
  // The min caps the offset at span − 1, should uniform() * span ever reach span.
  return low + std::min(span - 1, int(uniform() * span));
}

int applied(ApplyType type, int exact, int low, int high, int receipt, const Uniform& uniform) {
  switch (type) {
    case ApplyType::Random:
      return randomBetween(uniform, low, high);
    case ApplyType::Cycle:
      return exact < 1 ? exact : GetCycleValue(receipt, exact);
    case ApplyType::Exact:
      break;
  }
  return exact;
}

int appliedTaxSystem(ApplyType type, int exact, int position, int receipt, const Uniform& uniform) {
  const auto systems = taxSystems().entries();
  const int last = int(systems.size());
  const int chosen = applied(type, position, 1, last, receipt, uniform);
  // Under Random or Cycle, a result outside the table falls back to the exact value.
  if (type == ApplyType::Exact || chosen < 1 || chosen > last) return exact;
  return int(systems[std::size_t(chosen - 1)].code);
}

int classicCheckType(int receiptType) {
  const SettlementSign* sign = settlementSigns().find(receiptType);
  return sign ? sign->checkType : 0;
}

Currency randomPrice(const Uniform& uniform) {
  const double roubles = 1 + 1000 * uniform();
  // Rounds to whole kopecks before scaling: 12.3456 roubles becomes 1235 kopecks.
  return Currency::fromScaled(std::llround(roubles * 100) * (Currency::Scale / 100));
}

double randomQuantity(const Uniform& uniform) {
  return std::round((1 + 10 * uniform()) * 1000) / 1000;
}

QString positionText(const TTestReceiptParams& params, int item) {
  const QString text = params.PositionAddNumber
                           ? QStringLiteral("%1 %2").arg(item).arg(params.PositionName)
                           : params.PositionName;
  return text.left(128);
}

std::span<const CodeEntry> itemSubjects() { return paymentItemSigns().entries(); }
