/*
 * Derives the register's mode from the clock, the open documents and the shift, and turns mode and
 * sub-mode numbers into the texts the driver reports.
 */
#include "DeviceModes.h"

#include "Device.h"
#include "NonfiscalDocument.h"
#include "Receipt.h"
#include "Shift.h"

#include <map>

namespace mode {
namespace {

const std::map<int, const char16_t*> descriptions = {
    {ShiftOpen, u"Открытая смена, 24 часа не кончились"},
    {ShiftExpired, u"Открытая смена, 24 часа кончились"},
    {ShiftClosed, u"Смена закрыта"},
    {DateEntered, u"Ожидание подтверждения даты"},
    {DocumentOpen, u"Открытый документ"},
};

const char16_t* const subModeDescriptions[] = {
    u"Бумага есть",
    u"Пассивное отсутствие бумаги",
    u"Активное отсутствие бумаги",
    u"После активного отсутствия бумаги",
};

}  // namespace

int current(const Device& device) {
  // The checks go in priority order: a date waiting for confirmation hides everything else, and an
  // open document gives mode 8 even when its shift has run past 24 hours.
  if (device.clock.enteredDate()) return DateEntered;
  if (receipt_store::isOpen(device.store) || nonfiscal_document::isOpen(device.store))
    return DocumentOpen;
  if (!shift::isOpen(device.store)) return ShiftClosed;
  return shift::isExpired(device) ? ShiftExpired : ShiftOpen;
}

int status(const Device& device) {
  if (current(device) != DocumentOpen) return 0;
  if (nonfiscal_document::isOpen(device.store)) return NonfiscalStatus;
  // Reached only with a document open that is not non-fiscal, so a receipt is open here and its
  // type is the status.
  return int(receipt_store::open(device.store)->type);
}

QString description(int m) {
  const auto found = descriptions.find(m);
  return found == descriptions.end() ? QString() : QString::fromUtf16(found->second);
}

QString subModeDescription(int subMode) {
  // Sub-modes 0 to 3 have texts; any other gives an empty string, as an unknown mode does in
  // description.
  if (subMode < 0 || subMode >= int(std::size(subModeDescriptions))) return QString();
  return QString::fromUtf16(subModeDescriptions[subMode]);
}

}  // namespace mode
