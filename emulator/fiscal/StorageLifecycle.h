#pragma once

class StateChange;
struct Device;

// Installing, replacing and resetting the register's fiscal storage.
namespace fiscal {

// Makes sure the current model has a storage: a model seen for the first time gets one,
// registered with demonstration details unless the settings ask for a fresh one; a new
// Replace value in the settings installs a new storage. False when that could not be
// stored (the reason is in the store's error).
bool prepareStorage(Device& device);

// Adds taking the installed (debug) storage back to its first phase to change: its
// documents, queue and registration are gone, its serial number stays, and the fiscal
// storage table forgets the registration.
void resetStorage(const Device& device, StateChange& change);

}  // namespace fiscal
