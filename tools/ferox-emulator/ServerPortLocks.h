#pragma once

#include <cstdint>
#include <map>

// The print server's port locks. Clients of the server name the port they print on by its
// COM number; a client that holds a port's lock has it to itself: the other clients'
// calls on that port are refused with "port busy" until it unlocks, an administrator
// breaks the lock, or the client goes (its locks go with it).
class ServerPortLocks {
 public:
  using Client = const void*;

  // Ok, also when the client holds the lock already; PortBusy when another one does.
  std::int32_t lock(int port, Client client);
  // Only the holder's own lock is released.
  void unlock(int port, Client client);
  void breakLock(int port);
  void breakAll();
  void releaseAll(Client client);
  bool heldByOther(int port, Client client) const;

 private:
  std::map<int, Client> holders_;
};
