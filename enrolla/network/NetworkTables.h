#pragma once

#include "RegisterTables.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace Enrolla {

// The values of the register's network settings, whose fields (row 1) the register's table
// map names: an address is four number fields in a row, first octet first, on the wired
// port; dotted texts on Wi-Fi.
namespace network_tables {

constexpr std::int32_t Dhcp = 0;
constexpr std::int32_t Static = 1;
constexpr std::int32_t AddressObtained = 10;

}  // namespace network_tables

using Octets = std::array<std::int32_t, 4>;

// "a.b.c.d"; none unless the text is four numbers from 0 to 255.
std::optional<Octets> parseAddress(const QString& text);
QString formatAddress(const Octets& octets);
// A TCP port from 1 to 65535; none otherwise.
std::optional<std::int32_t> parsePort(const QString& text);

// The four number fields from the first one on, through the wizard's driver.
Octets readAddress(register_tables::FieldRef first);
void writeAddress(register_tables::FieldRef first, const Octets& octets);

std::int32_t readNetworkInt(register_tables::FieldRef at);
QString readNetworkStr(register_tables::FieldRef at);
void writeNetworkValue(register_tables::FieldRef at, std::int32_t value);
void writeNetworkStr(register_tables::FieldRef at, const QString& text);

// The register takes table writes only while its shift is closed: asks its status and
// raises the reason when it is in any other mode, before anything is written.
void RequireShiftClosed();

}  // namespace Enrolla
