#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace Enrolla {

// Where the register keeps its network settings (row 1 of each table). An address is four
// number fields in a row, first octet first, on the wired port; dotted texts on Wi-Fi.
namespace network_tables {

struct FieldRef {
  std::int32_t table;
  std::int32_t field;
};

constexpr FieldRef Addressing{16, 1};  // 0 DHCP, 1 static
constexpr FieldRef DhcpState{16, 2};
constexpr FieldRef Address{16, 3};
constexpr FieldRef Gateway{16, 7};
constexpr FieldRef Mask{16, 11};
constexpr FieldRef Dns{16, 15};

constexpr FieldRef NetworkExchange{21, 3};  // the register reaches the OFD by its own network
constexpr FieldRef Port{21, 4};
constexpr FieldRef Interface{21, 6};  // 0 Ethernet, 1 Wi-Fi
constexpr FieldRef WiFiName{21, 7};
constexpr FieldRef WiFiPassword{21, 8};
constexpr FieldRef Rndis{21, 9};

constexpr FieldRef WiFiAddressing{22, 1};
constexpr FieldRef WiFiAddress{22, 2};
constexpr FieldRef WiFiMask{22, 3};
constexpr FieldRef WiFiGateway{22, 4};
constexpr FieldRef WiFiDns{22, 5};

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
Octets readAddress(network_tables::FieldRef first);
void writeAddress(network_tables::FieldRef first, const Octets& octets);

std::int32_t readNetworkInt(network_tables::FieldRef at);
QString readNetworkStr(network_tables::FieldRef at);
void writeNetworkValue(network_tables::FieldRef at, std::int32_t value);
void writeNetworkStr(network_tables::FieldRef at, const QString& text);

// The register takes table writes only while its shift is closed: asks its status and
// raises the reason when it is in any other mode, before anything is written.
void RequireShiftClosed();

}  // namespace Enrolla
