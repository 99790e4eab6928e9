/*
 * Builds the 16-bit status word from a table that ties each bit to a driver property and a
 * predicate over the device, and reports mode, flags and number format into a property bag.
 * flagWord, reportFlags and reportNumberFormat all walk the same table, so the word and the
 * separate properties agree.
 */
#include "DeviceStatus.h"

#include "CashDrawer.h"
#include "Device.h"
#include "DeviceModes.h"
#include "FiscalMemory.h"
#include "PropertyBag.h"
#include "SalesRegisters.h"

namespace status {
namespace {

using Station = PaperTape::Station;

// Used for the bits the register has no sensor for: 0, 3, 10 and 13 stay clear.
bool never(const Device&) { return false; }
bool receiptPaper(const Device& d) { return d.printer.paperIn(Station::Receipt); }
bool journalPaper(const Device& d) { return d.printer.paperIn(Station::Journal); }
bool drawerOpen(const Device& d) { return drawer_state::isOpen(d); }
bool coverOpen(const Device& d) { return d.printer.coverOpen(); }
bool presenterIn(const Device& d) { return d.printer.presenter().in; }
bool presenterOut(const Device& d) { return d.printer.presenter().out; }
bool slipSheetIn(const Device& d) { return d.printer.paperIn(Station::Slip); }
bool receiptLeverDown(const Device& d) { return !d.printer.coverOpen(); }
// Set only when the model has a journal station and its cover is closed.
bool journalLeverDown(const Device& d) { return d.printer.hasJournal() && !d.printer.coverOpen(); }
// Prices carry two decimals on every model of the family; the fiscal-memory model may be
// set to whole roubles before its first registration.
bool twoDecimalPrices(const Device& d) { return fiscal_memory::decimals(d) == 2; }

// Each bit from 0 to 15 appears once, so the shifts in flagWord stay within 16 bits.
const StatusFlag statusFlags[] = {
    {0, PropertyId::QuantityPointPosition, never},
    {1, PropertyId::PresenterOut, presenterOut},
    {2, PropertyId::PresenterIn, presenterIn},
    {3, PropertyId::IsEKLZOverflow, never},
    {4, PropertyId::IsDrawerOpen, drawerOpen},
    {5, PropertyId::LidPositionSensor, coverOpen},
    {6, PropertyId::ReceiptRibbonLever, receiptLeverDown},
    {7, PropertyId::JournalRibbonLever, journalLeverDown},
    {8, PropertyId::ReceiptRibbonOpticalSensor, receiptPaper},
    {9, PropertyId::JournalRibbonOpticalSensor, journalPaper},
    {10, PropertyId::EKLZIsPresent, never},
    {11, PropertyId::PointPosition, twoDecimalPrices},
    {12, PropertyId::SlipDocumentIsPresent, slipSheetIn},
    {13, PropertyId::SlipDocumentIsMoving, never},
    {14, PropertyId::ReceiptRibbonIsPresent, receiptPaper},
    {15, PropertyId::JournalRibbonIsPresent, journalPaper},
};

}  // namespace

std::span<const StatusFlag> flags() { return statusFlags; }

std::uint16_t flagWord(const Device& device) {
  std::uint16_t word = 0;
  for (const StatusFlag& flag : statusFlags)
    if (flag.value(device)) word |= std::uint16_t(1u << flag.bit);
  return word;
}

void reportMode(const Device& device, PropertyBag& properties) {
  const int current = mode::current(device);
  const int subMode = device.printer.subMode();
  properties.setECRMode(current);
  properties.setECRModeDescription(mode::description(current));
  properties.setECRAdvancedMode(subMode);
  properties.setECRAdvancedModeDescription(mode::subModeDescription(subMode));
  properties.setECRModeStatus(mode::status(device));
}

void reportFlags(const Device& device, PropertyBag& properties) {
  properties.setECRFlags(flagWord(device));
  for (const StatusFlag& flag : statusFlags) properties.set(flag.property, flag.value(device));
}

void reportNumberFormat(const Device& device, PropertyBag& properties) {
  // Walks the same table rather than calling the predicates directly, so these two properties
  // match what reportFlags sets.
  for (const StatusFlag& flag : statusFlags)
    if (flag.property == PropertyId::PointPosition ||
        flag.property == PropertyId::QuantityPointPosition)
      properties.set(flag.property, flag.value(device));
}

std::int64_t documentCount(const Device& device) {
  // The first register holds the low 16 bits and the next one the high bits: counts 5 and 2 give 2
  // * 65536 + 5 = 131077.
  return registers::count(device.store, registers::DocumentsLow) |
         (registers::count(device.store, registers::DocumentsLow + 1) << 16);
}

}  // namespace status
