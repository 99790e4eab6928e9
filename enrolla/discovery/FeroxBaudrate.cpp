/*
 * Converts between baud rates and the driver's codes, where a code is the rate's index in
 * baudRateTable and code 6 is the fallback in both directions.
 */
#include "FeroxBaudrate.h"

#include "BaudRates.h"

#include <algorithm>

namespace Enrolla::TFeroxBaudrate {
namespace {
constexpr std::int32_t FactoryCode = 6;
}

std::int32_t BaudrateToCode(std::int32_t baudrate) {
  const auto found = std::ranges::find(baudRateTable, baudrate);
  // The code is the table position, so the rate at index 3 gives 3; a rate not in the table, such
  // as 1234, gives 6.
  return found == baudRateTable.end() ? FactoryCode : std::int32_t(found - baudRateTable.begin());
}

std::int32_t CodeToBaudrate(std::int32_t code) {
  return baudRateOfCode(code).value_or(baudRateTable[FactoryCode]);
}

}  // namespace Enrolla::TFeroxBaudrate
