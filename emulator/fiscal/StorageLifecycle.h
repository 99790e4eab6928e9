#pragma once

#include <QString>

class StateChange;
struct Device;

// Installing, replacing and resetting the register's fiscal storage.
namespace fiscal {

// Makes sure the current model has a storage: a model seen for the first time gets one,
// registered with demonstration details unless the settings ask for a fresh one; a new
// Replace value in the settings installs a new storage. False when that could not be
// stored (the reason is in the store's error).
bool prepareStorage(Device& device);

// Whether a storage with this serial number was ever installed in the register: a storage
// goes in once.
bool storageSerialUsed(const Device& device, const QString& serial);

// Adds writing the installed storage's serial number into the fiscal storage table to
// change: the table says which storage the register has, also after it was initialised.
void stageStorageSerial(const Device& device, StateChange& change);

// Adds taking the installed (debug) storage back to its first phase to change: its
// documents, queue and registration are gone, its serial number stays, and the fiscal
// storage table forgets the registration.
void resetStorage(const Device& device, StateChange& change);

}  // namespace fiscal
