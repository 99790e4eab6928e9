/*
 * Builds the two-row table once: text(0) gives "Самостоятельно", and the caption column gives the
 * pages' own spelling.
 */
#include "CorrectionTypes.h"

namespace {

constexpr CodeEntry correctionTypeEntries[] = {
    {SelfMadeCorrection, u"Самостоятельно", u"Cамостоятельно "},
    {CorrectionByOrder, u"По предписанию"},
};

}  // namespace

const CodeTable<>& correctionTypes() {
  static const CodeTable<> table{correctionTypeEntries};
  return table;
}
