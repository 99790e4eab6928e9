/*
 * Builds a random run of capital letters for the print loop, drawing both the length and each
 * letter from the caller's generator.
 */
#include "RandomPrintText.h"

#include <QRandomGenerator>

namespace {

constexpr int MaxLength = 39;
constexpr char16_t FirstLetter = u'А';  // code 192
constexpr int LetterCount = 20;         // codes 192 to 211, "А" to "У"

}  // namespace

QString randomPrintText(QRandomGenerator& random) {
  // bounded(40) draws 0 to 39, so an empty line is one possible result.
  const int length = int(random.bounded(MaxLength + 1));
  QString text;
  text.reserve(length);
  for (int i = 0; i < length; ++i)
    text.append(QChar(char16_t(FirstLetter + random.bounded(LetterCount))));
  return text;
}
