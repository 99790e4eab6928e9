/*
 * Turns the bits of an agent sign into their Russian meanings, one string for each set bit, lowest
 * bit first.
 */
#include "AgentSigns.h"

#include <array>

namespace agent_signs {
namespace {

// Bit 0 to 6, as the format numbers them.
constexpr std::array<const char16_t*, 7> Meanings = {u"банковский платежный агент",
                                                     u"банковский платежный субагент",
                                                     u"платежный агент",
                                                     u"платежный субагент",
                                                     u"поверенный",
                                                     u"комиссионер",
                                                     u"агент"};

}  // namespace

QStringList meanings(std::uint64_t bits) {
  QStringList set;
  // Only bits 0 to 6 are looked at, so 36, which is bits 2 and 5, gives "платежный агент" and then
  // "комиссионер".
  for (std::size_t bit = 0; bit < Meanings.size(); ++bit)
    if (bits & (std::uint64_t(1) << bit)) set << QString::fromUtf16(Meanings[bit]);
  return set;
}

}  // namespace agent_signs
