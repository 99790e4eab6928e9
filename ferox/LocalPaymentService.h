#pragma once

#include <QString>

// The simulated payment service inside this process, for a control working with its
// embedded register: with the service's address on this computer, the first payment call
// starts it there on a thread of its own, unless something already listens at that port
// (a ferox-payments the user started, say), so that the payment pages work with no step
// of the user's. The services end when the application object goes.
namespace local_payment_service {

// Whether the address names this computer (127.0.0.1, ::1 or localhost) with a port.
bool isLocal(const QString& address);

// Makes sure a service answers at the local address: starts one unless this process
// already runs one there or the port is taken. Returns nothing it could tell: a failure to
// start shows as the payment call's own "no answer".
void ensureRunning(const QString& address);

}  // namespace local_payment_service
