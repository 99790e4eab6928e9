/*
 * Checks the authorization key in two parts. The text parser accepts exactly 32 hex digits. The
 * register's WriteAuthKey, RewriteAuthKey and ResetAuthKey commands are driven through the
 * RegisterTest fixture with a restart in between. A last check confirms that the boot loader
 * reports a version.
 */
#include "AuthKey.h"
#include "RegisterFixture.h"
#include "ResultCodes.h"

namespace {

using P = PropertyId;

const QString Key = QStringLiteral("00112233445566778899AABBCCDDEEFF");
const QString OtherKey = QStringLiteral("ffeeddccbbaa99887766554433221100");

TEST(AuthKeyText, OnlyExactlyThirtyTwoHexDigitsMakeAKey) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {"00112233445566778899AABBCCDDEEFF", true},
      {"ffeeddccbbaa99887766554433221100", true},
      {"00112233445566778899AABBCCDDEEF", false},    // 31 digits
      {"00112233445566778899AABBCCDDEEFF0", false},  // 33 digits
      {"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF", false},
      {"00112233445566778899AABBCCDDEEFG", false},
      {"0x112233445566778899AABBCCDDEEFF", false},
      {"", false},
  };
  // Every accepted key must print back as the same digits. Both sides are compared in upper case,
  // so lower-case input matches.
  for (const Case& c : cases) {
    const auto key = auth_key::parse(QString::fromLatin1(c.text));
    EXPECT_EQ(key.has_value(), c.accepted) << c.text;
    if (key) {
      EXPECT_EQ(key->toHex().toUpper(), QByteArray(c.text).toUpper()) << c.text;
    }
  }
}

TEST_F(RegisterTest, TheAuthorizationKeyIsWrittenOnceRewrittenAndResetAndSurvivesARestart) {
  const auto withKey = [](const QString& key) { return asAdmin({{P::AuthKey, key}}); };
  // The order matters: rewriting needs a stored key, and writing needs none. After the restart the
  // key is kept, so Write is refused and Rewrite accepted; ResetAuthKey then returns the register
  // to the state where Write works again.
  EXPECT_EQ(result("RewriteAuthKey", withKey(Key)), result::WrongMode) << "no key yet";
  // A four-digit key is refused as bad parameters and password 1 as a wrong password, before any
  // key is stored.
  EXPECT_EQ(result("WriteAuthKey", withKey(QStringLiteral("0011"))), result::InvalidParameters);
  EXPECT_EQ(result("WriteAuthKey", {{P::Password, std::int32_t(1)}, {P::AuthKey, Key}}),
            result::WrongPassword);
  ASSERT_EQ(result("WriteAuthKey", withKey(Key)), 0);
  restart();
  const auto again = call("WriteAuthKey", withKey(OtherKey));
  EXPECT_EQ(again.result, result::WrongMode) << "a kept key is only rewritten";
  EXPECT_TRUE(caller.ResultCodeDescription().contains(u"уже записан"));
  EXPECT_EQ(result("RewriteAuthKey", withKey(QStringLiteral("zz"))), result::InvalidParameters);
  ASSERT_EQ(result("RewriteAuthKey", withKey(OtherKey)), 0);
  ASSERT_EQ(result("ResetAuthKey", asAdmin()), 0);
  EXPECT_EQ(result("RewriteAuthKey", withKey(Key)), result::WrongMode) << "the key is gone";
  EXPECT_EQ(result("WriteAuthKey", withKey(Key)), 0);
}

TEST_F(RegisterTest, TheBootLoaderReportsItsVersion) {
  ASSERT_EQ(result("ReadLoaderVersion"), 0);
  EXPECT_FALSE(caller.LoaderVersion().isEmpty());
}

}  // namespace
