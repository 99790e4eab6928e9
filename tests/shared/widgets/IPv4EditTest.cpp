/*
 * Tests IPv4Validator's states and how IPv4Edit behaves while typing. Text that could still grow
 * into an address is Intermediate, four parts each from 0 to 255 are Acceptable, and text no
 * address can come from is Invalid. The edit keeps Intermediate text as typed, and hasAddress
 * holds only for a whole address.
 */
#include "IPv4Edit.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(IPv4EditTest, TakesOnlyWhatLeadsToAnAddressAndAcceptsOnlyAWholeOne) {
  // Out-of-range parts (256, 300) and an empty part are only Intermediate, so the keystroke is
  // kept. A fifth part, a part of four digits, letters, a minus or a leading space are Invalid.
  const std::pair<const char*, QValidator::State> cases[] = {
      {"", QValidator::Intermediate},
      {"192", QValidator::Intermediate},
      {"192.168.", QValidator::Intermediate},
      {"192.168.0", QValidator::Intermediate},
      {"192.168.0.2", QValidator::Acceptable},
      {"0.0.0.0", QValidator::Acceptable},
      {"255.255.255.255", QValidator::Acceptable},
      {"256.1.1.1", QValidator::Intermediate},  // kept as typed, never an address
      {"192.168.0.300", QValidator::Intermediate},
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

// What is typed stays as typed: a digit the field refused would change the address
// unseen ("300.1.1.1" into "30.1.1.1").
TEST(IPv4EditTest, TypedTextStaysAsTypedAndIsAnAddressOnlyWhenWhole) {
  const std::pair<const char*, bool> cases[] = {
      {"300.1.1.1", false},
      {"10.0.0.256", false},
      {"10.0.0.25", true},
      {"10.0.0", false},
  };
  for (const auto& [typed, address] : cases) {
    IPv4Edit edit;
    // Characters are typed one at a time, so each prefix of the text passes through the validator.
    QTest::keyClicks(&edit, QString::fromLatin1(typed));
    EXPECT_EQ(edit.text(), QString::fromLatin1(typed));
    EXPECT_EQ(edit.hasAddress(), address) << typed;
  }
  IPv4Edit edit;
  QTest::keyClicks(&edit, QStringLiteral("10.x0.0.1"));
  EXPECT_EQ(edit.text(), QStringLiteral("10.0.0.1")) << "what is no address at all is not taken";
}

}  // namespace
