/*
 * Small checks and conversions the sales commands share, each giving a result code, an optional or
 * a flag so that a command can stop early.
 */
#include "SalesSupport.h"

#include "Device.h"
#include "DeviceTables.h"
#include "FiscalStorage.h"
#include "PropertyBag.h"
#include "ReceiptArithmetic.h"
#include "ResultCodes.h"
#include "Shift.h"
#include "TaxSystems.h"

namespace sales {

std::int32_t commit(Device& device, const StateChange& change) {
  // Callers stop on any nonzero code, so Ok reads as zero there.
  return device.store.commit(change) ? result::Ok : result::StorageFailure;
}

std::int32_t shiftFresh(const Device& device) {
  // isExpired is false when no opening time is stored, so a closed shift always gives Ok.
  return shift::isExpired(device) ? result::ShiftOver24Hours : result::Ok;
}

std::optional<std::array<int, 4>> taxGroups(const PropertyBag& in) {
  const std::array<int, 4> groups{in.Tax1(), in.Tax2(), in.Tax3(), in.Tax4()};
  for (const int group : groups)
    if (group < 0 || group > TaxGroupCount) return std::nullopt;
  return groups;
}

bool validAmount(Currency amount) {
  // Currency() is zero, so zero passes; a fraction of a kopeck fails isWholeKopecks.
  return amount >= Currency() && amount <= arithmetic::MaxAmount &&
         arithmetic::isWholeKopecks(amount);
}

int taxRate(const Device& device, int group) {
  const FieldValue value =
      device_tables::read(device.store, *device.profile, NamedField::TaxRate, group);
  return int(std::get<std::int64_t>(value));
}

bool registeredTaxSystem(const Device& device, int taxSystem) {
  const auto registration = fiscal::currentRegistration(device);
  // Without a registration only the table is checked; with one, the system's bit must also be in
  // the registered mask: system 4 against mask 5 passes.
  return taxSystems().find(taxSystem) &&
         (!registration || (registration->taxSystems & unsigned(taxSystem)));
}

int operatorOf(const PropertyBag& in) { return in.OperatorNumber(); }

}  // namespace sales
