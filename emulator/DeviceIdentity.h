#pragma once

#include <QString>

class StateChange;
struct Device;

// The serial number the factory gives each model of the register: made once, when the
// model is first switched on in a state folder, and kept for good.
namespace identity {

QString serialNumber(const Device& device);
// False when a new number could not be stored. The fiscal-memory model gets none: the
// service engineer enters it.
bool ensureSerialNumber(Device& device);
// Adds the model's serial number to change.
void storeSerialNumber(StateChange& change, const Device& device, const QString& number);

}  // namespace identity
