#pragma once

struct Device;

namespace fiscal {

// What the storage does before each call the register takes: the simulated OFD confirms
// what is due, and tags sent for a receipt that is no longer open (cancelled, say) are
// dropped so that they cannot join another document. False when that could not be stored;
// it is tried again at the next call.
bool prepareForCall(Device& device);

}  // namespace fiscal
