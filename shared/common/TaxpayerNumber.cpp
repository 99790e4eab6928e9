#include "TaxpayerNumber.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// ((w1·d1 + … + wk·dk) mod 11) mod 10 over the first k digits.
int checkDigit(QStringView digits, std::span<const int> weights) {
  int sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i)
    sum += weights[i] * digits[qsizetype(i)].digitValue();
  return sum % 11 % 10;
}

constexpr std::array<int, 9> organisationWeights = {2, 4, 10, 3, 5, 9, 4, 6, 8};
constexpr std::array<int, 10> personWeights11 = {7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
constexpr std::array<int, 11> personWeights12 = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};

}  // namespace

bool CheckINN(QStringView inn) {
  if (!std::ranges::all_of(inn, [](QChar c) { return c >= u'0' && c <= u'9'; })) return false;
  // Zeros alone pass the check digits yet name no taxpayer: the tax service issues none.
  if (std::ranges::all_of(inn, [](QChar c) { return c == u'0'; })) return false;
  if (inn.size() == 10) return checkDigit(inn, organisationWeights) == inn[9].digitValue();
  if (inn.size() == 12)
    return checkDigit(inn, personWeights11) == inn[10].digitValue() &&
           checkDigit(inn, personWeights12) == inn[11].digitValue();
  return false;
}
