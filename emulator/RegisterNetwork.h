#pragma once

#include <cstdint>

class StateChange;
class StateStore;
struct ModelProfile;

// Where the register is on the network, as its tables keep it: the addressing mode and
// address of the network table, the port of the network exchange table. The register's
// host (the daemon) listens where these say after a restart and writes back where it
// really listens.
struct NetworkAddressing {
  bool staticAddress = false;
  std::uint32_t address = 0;  // IPv4, first octet highest
  int port = 0;
  bool operator==(const NetworkAddressing&) const = default;
};

// The DHCP state that says an address was obtained.
constexpr int DhcpAddressObtained = 10;

namespace register_network {

NetworkAddressing read(const StateStore& store, const ModelProfile& profile);
// Records the address and port the register listens on; the addressing mode stays as the
// user set it.
void stageListening(StateChange& change, const ModelProfile& profile, std::uint32_t address,
                    int port);
// Records the state of the register's DHCP client.
void stageDhcpState(StateChange& change, const ModelProfile& profile, int dhcpState);

}  // namespace register_network
