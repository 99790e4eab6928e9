/*
 * Forwards property reads and writes either to the driver's control, by the name registered for
 * the property id, or straight to a property bag keyed by that id.
 */
#include "PropertyAccess.h"

#include "PropertyBag.h"
#include "TDriver.h"

void DriverProperties::set(PropertyId id, const DriverValue& value) {
  Driver().control().setProperty(propertyInfo(id).name, value);
}

DriverValue DriverProperties::get(PropertyId id) {
  return Driver().control().getProperty(propertyInfo(id).name);
}

void BagProperties::set(PropertyId id, const DriverValue& value) { bag_.set(id, value); }

DriverValue BagProperties::get(PropertyId id) { return bag_.get(id); }
