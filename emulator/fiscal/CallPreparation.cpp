/*
 * Before each call, drops pending tags that were sent for a receipt no longer open, then lets the
 * simulated OFD exchange run.
 */
#include "CallPreparation.h"

#include "Device.h"
#include "DeviceModes.h"
#include "OfdLink.h"
#include "StateStore.h"
#include "Storage.h"
#include "StorageKeys.h"

namespace fiscal {
namespace {

// Nothing needs dropping when no storage is installed or no tags are pending. The tags are also
// kept while a document is open or a correction has begun, because they still belong to that
// document.
bool dropStaleTags(Device& device) {
  const Storage storage(device);
  if (!storage.installed() || storage.pendingTags().isEmpty() ||
      mode::current(device) == mode::DocumentOpen || storage.correctionBegun())
    return true;
  StateChange change;
  change.remove(keys::pendingTags(storage.serial()));
  return device.store.commit(change);
}

}  // namespace

bool prepareForCall(Device& device) {
  // The tidy runs first, and the exchange runs even when the tidy failed; either failure makes the
  // result false.
  const bool tagsTidy = dropStaleTags(device);
  return ofd::exchange(device) && tagsTidy;
}

}  // namespace fiscal
