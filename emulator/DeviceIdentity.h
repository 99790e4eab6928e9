#pragma once

#include <QString>

#include <cstdint>

class StateChange;
class StateStore;
struct Device;
struct ModelProfile;

// The serial number the factory gives each model of the register: made once, when the
// model is first switched on in a state folder, and kept for good. A register set up to
// come without one (register.ini [Device] WithoutSerialNumber) has none until the service
// engineer enters it once with SetSerialNumber.
namespace identity {

QString serialNumber(const Device& device);
QString serialNumber(const StateStore& store, const ModelProfile& profile);
// False when a new number could not be stored. The fiscal-memory model gets none: the
// service engineer enters it.
bool ensureSerialNumber(Device& device);
// Adds the model's serial number to change.
void storeSerialNumber(StateChange& change, const Device& device, const QString& number);

// The one entry of a number into a register that has none: 1 to 20 digits, not all
// zeros. A register that has a number refuses another, with the reason for the caller.
std::int32_t enterSerialNumber(Device& device, const QString& serial);

}  // namespace identity
