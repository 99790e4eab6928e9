/*
 * Holds the agent sign rows in one constant array and wraps them in a table that is built once, on
 * the first call.
 */
#include "AgentSigns.h"

namespace {

// Single-bit codes in ascending order: joined(5) names bits 1 and 4 as "банковский платежный
// агент, платежный агент".
constexpr AgentSign agentSignEntries[] = {
    {1, u"банковский платежный агент", u"Банк. пл. агент", u"Банк. плат. агент"},
    {2, u"банковский платежный субагент", u"Банк. пл. субагент", u"Банк. плат. субагент"},
    {4, u"платежный агент", u"Пл. агент", u"Плат. агент"},
    {8, u"платежный субагент", u"Пл. субагент", u"Плат. субагент"},
    {16, u"поверенный", u"Поверенный", u"Поверенный"},
    {32, u"комиссионер", u"Комиссионер", u"Комиссионер"},
    {64, u"агент", u"Агент", u"Агент"},
};

}  // namespace

const BitSetTable<AgentSign>& agentSigns() {
  static const BitSetTable<AgentSign> table{agentSignEntries};
  return table;
}
