#include "IPv4Edit.h"

#include <gtest/gtest.h>

namespace {

TEST(IPv4EditTest, TakesOnlyWhatLeadsToAnAddressAndAcceptsOnlyAWholeOne) {
  const std::pair<const char*, QValidator::State> cases[] = {
      {"", QValidator::Intermediate},
      {"192", QValidator::Intermediate},
      {"192.168.", QValidator::Intermediate},
      {"192.168.0", QValidator::Intermediate},
      {"192.168.0.2", QValidator::Acceptable},
      {"0.0.0.0", QValidator::Acceptable},
      {"255.255.255.255", QValidator::Acceptable},
      {"256.1.1.1", QValidator::Invalid},
      {"1.1.1.1.1", QValidator::Invalid},
      {"1..1.1", QValidator::Intermediate},
      {"1.1.1.1234", QValidator::Invalid},
      {"a.b.c.d", QValidator::Invalid},
      {"1.1.1.-1", QValidator::Invalid},
      {" 1.1.1.1", QValidator::Invalid},
  };
  const IPv4Validator validator;
  for (const auto& [text, state] : cases) {
    QString input = QString::fromLatin1(text);
    int position = 0;
    EXPECT_EQ(validator.validate(input, position), state) << text;
  }
}

}  // namespace
