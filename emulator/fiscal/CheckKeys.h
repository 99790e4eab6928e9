#pragma once

#include <QByteArray>

#include <cstdint>

struct Device;

// Refreshing the storage's marking-code check keys from the simulated key service
// ([KeyService] of register.ini). The answer's one byte: how many keys were taken (0 to
// 2), 254 when the storage already holds the service's set (a slip says so), 255 when
// the service does not answer. The storage keeps the set it took.
namespace fiscal::check_keys {

constexpr std::uint8_t AlreadyCurrent = 254;
constexpr std::uint8_t NoService = 255;

// Ok with the answer byte appended, or the code that refuses the command.
std::int32_t refresh(Device& device, QByteArray& answer);

}  // namespace fiscal::check_keys
