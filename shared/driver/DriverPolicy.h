#pragma once

#include "RegisterTables.h"
#include "TFerox.h"

#include <cstdint>
#include <span>

// A table whose number differs by model, and the model parameter that gives the number.
struct ModelTable {
  std::int32_t table;
  std::int32_t modelParam;
};

// Every table that sits at a model-dependent number. The test program maps the first two.
inline constexpr ModelTable ModelTables[] = {
    {register_tables::Table::FiscalStorage, register_tables::TableNumberParam::FiscalStorage},
    {register_tables::Table::OfdLink, register_tables::TableNumberParam::OfdLink},
    {register_tables::Table::Automat, register_tables::TableNumberParam::Automat},
};

// How the table and tag helpers behave for one program. The test program and the wizard
// share the helpers but differ in what a refused step raises, in whether a busy register
// is asked again, in which tables they map, and in the order they set a few properties.
struct DriverPolicy {
  // Raises the program's failure for a result code other than 0; never returns.
  void (*raise)(TFerox& driver, std::int32_t resultCode);
  // A tag call the register answers busy is repeated (callWhileBusy).
  bool retryBusy;
  // The tables whose numbers CorrectTableNumber maps; the rest are used as given.
  std::span<const ModelTable> modelTables;
  // A table read sets RowNumber before TableNumber; writes always set the table first.
  bool readSetsRowFirst;
  // A tag's TagType is set before its value rather than after.
  bool tagTypeFirst;
};

// Nothing for 0; the policy's failure for any other code.
inline void checkResult(TFerox& driver, const DriverPolicy& policy, std::int32_t resultCode) {
  if (resultCode != 0) policy.raise(driver, resultCode);
}
