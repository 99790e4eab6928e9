#pragma once

#include "Printer.h"

#include <optional>

struct Device;
class PropertyBag;

// The print flags a command carries (UseReceiptRibbon, UseJournalRibbon, UseSlipDocument,
// DelayedPrint, UseSlipCheck) as far as the model honours them; none when they leave
// nothing to print on.
std::optional<PrintFlags> printFlagsOf(const Device& device, const PropertyBag& in);
