#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstdint>
#include <optional>

struct Call;
struct Device;

// The authorization key the register keeps to let a service unlock it: 16 bytes, given
// as exactly 32 hexadecimal digits (either case, nothing else, no separators), so that a
// key typed short, long or with a stray character is never stored half read.
namespace auth_key {

constexpr int KeyBytes = 16;

std::optional<QByteArray> parse(QStringView hexDigits);

}  // namespace auth_key

namespace auth_commands {
// Writes the first key; refused while a key is kept.
std::int32_t writeAuthKey(Device& device, Call& call);
// Replaces the key kept; refused while none is.
std::int32_t rewriteAuthKey(Device& device, Call& call);
// Forgets the key.
std::int32_t resetAuthKey(Device& device, Call& call);
}  // namespace auth_commands
