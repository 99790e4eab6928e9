/*
 * Lists the six tax systems as single bits, 1 to 32, in a table built on first use.
 */
#include "TaxSystems.h"

namespace {

constexpr CodeEntry taxSystemEntries[] = {
    {1, u"ОСН"},
    {2, u"УСН доход", u"УСНД"},
    {4, u"УСН доход минус расход", u"УСНДМР"},
    {8, u"ЕНВД"},
    {16, u"ЕСХН"},
    {32, u"ПСН"},
};

}  // namespace

const BitSetTable<>& taxSystems() {
  static const BitSetTable<> table{taxSystemEntries};
  return table;
}
