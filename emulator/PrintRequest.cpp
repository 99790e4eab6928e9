/*
 * Reads the five print properties off the request into PrintFlags and lets the printer drop those
 * the model lacks, giving none when no station and no slip check remains.
 */
#include "PrintRequest.h"

#include "Device.h"
#include "PropertyBag.h"

std::optional<PrintFlags> printFlagsOf(const Device& device, const PropertyBag& in) {
  return device.printer.accepted({.stations = {.receipt = in.UseReceiptRibbon(),
                                               .journal = in.UseJournalRibbon(),
                                               .slip = in.UseSlipDocument()},
                                  .delayed = in.DelayedPrint(),
                                  .slipCheck = in.UseSlipCheck()});
}
