/*
 * Reads and stages the register's network settings in its settings tables. Each value is found
 * through its named field, and always in row 1. The four address bytes are read by offset from the
 * field of the first byte.
 */
#include "RegisterNetwork.h"

#include "DeviceTables.h"
#include "StateStore.h"

namespace register_network {

namespace {

// std::get fails with std::bad_variant_access when the field holds text instead of a number.
std::int64_t numberOf(const StateStore& store, const ModelProfile& profile, NamedField name,
                      int offset = 0) {
  const FieldAddress at = fieldOf(name);
  return std::get<std::int64_t>(
      device_tables::read(store, profile, *at.table, 1, at.number + offset));
}

}  // namespace

NetworkAddressing read(const StateStore& store, const ModelProfile& profile) {
  NetworkAddressing addressing;
  addressing.staticAddress = numberOf(store, profile, NamedField::StaticAddressing) != 0;
  // Each octet comes in below the ones before it, first to last: 127, 0, 0, 1 gives 0x7F000001.
  for (int octet = 0; octet < 4; ++octet)
    addressing.address = (addressing.address << 8) |
                         std::uint32_t(numberOf(store, profile, NamedField::AddressFirstOctet, octet));
  addressing.port = int(numberOf(store, profile, NamedField::ServerPort));
  return addressing;
}

void stageListening(StateChange& change, const ModelProfile& profile, std::uint32_t address,
                    int port) {
  const FieldAddress first = fieldOf(NamedField::AddressFirstOctet);
  // Octet 0 takes bits 24 to 31 and goes to the first field, the next octets to the fields after
  // it. So 0x7F000001 stages 127, 0, 0, 1.
  for (int octet = 0; octet < 4; ++octet)
    device_tables::stage(change, profile, *first.table, 1, first.number + octet,
                         std::int64_t((address >> (24 - 8 * octet)) & 0xFF));
  device_tables::stage(change, profile, NamedField::ServerPort, 1, std::int64_t(port));
}

void stageDhcpState(StateChange& change, const ModelProfile& profile, int dhcpState) {
  device_tables::stage(change, profile, NamedField::DhcpState, 1, std::int64_t(dhcpState));
}

}  // namespace register_network
