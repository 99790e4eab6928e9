/*
 * At most one holder is kept per COM number in the map; each call looks up or erases that one
 * entry, and releaseAll sweeps every entry the given client holds.
 */
#include "ServerPortLocks.h"

#include "ResultCodes.h"

#include <iterator>

std::int32_t ServerPortLocks::lock(int port, Client client) {
  // try_emplace leaves an existing holder in place, so a lock by a second client changes nothing
  // and only reports the port busy.
  const auto [held, added] = holders_.try_emplace(port, client);
  return added || held->second == client ? result::Ok : result::PortBusy;
}

void ServerPortLocks::unlock(int port, Client client) {
  if (const auto held = holders_.find(port); held != holders_.end() && held->second == client)
    holders_.erase(held);
}

void ServerPortLocks::breakLock(int port) { holders_.erase(port); }

void ServerPortLocks::breakAll() { holders_.clear(); }

void ServerPortLocks::releaseAll(Client client) {
  std::erase_if(holders_, [client](const auto& held) { return held.second == client; });
}

bool ServerPortLocks::heldByOther(int port, Client client) const {
  const auto held = holders_.find(port);
  return held != holders_.end() && held->second != client;
}
