#pragma once

#include <QStringList>

#include <cstdint>

// What the bits of an agent sign (1057 of a receipt, 1222 of an item) say the user acts
// as in the settlement.
namespace agent_signs {

// The meaning of every bit set, lowest first ("платежный агент"); bits the format gives no
// meaning are left out.
QStringList meanings(std::uint64_t bits);

}  // namespace agent_signs
