#include "TaxpayerNumber.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(TaxpayerNumber, CheckDigitsDecideAndZerosAloneAreNoNumber) {
  struct Case {
    const char16_t* inn;
    bool valid;
  };
  const Case cases[] = {
      {u"1234567894", true},
      {u"1234567895", false},    // organisation: the tenth digit
      {u"123456789047", true},   // person: both check digits
      {u"123456789054", false},  // the twelfth matches, the eleventh not
      {u"123456789048", false},
      {u"12345678904", false},  // eleven digits
      {u"", false},
      {u"12345678 4", false},
      {u"５００１２３４５６１", false},
      {u"5001234561", true},
      {u"0000000000", false},  // zeros alone match their check digit
      {u"000000000000", false},
      {u"0012345673", true},  // leading zeros are a number's own
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckINN(QStringView(c.inn)), c.valid)
        << QString::fromUtf16(c.inn).toStdString();
}

}  // namespace
