/*
 * Checks how the register keeps its serial number. The number shows as field 1 of row 1 of table
 * 18. Writes that would change it are refused, and so is a second number. It survives a restart. A
 * fixture variant rebuilds the state folder with a register.ini that marks the register as having
 * no number, so the first SetSerialNumber can be tested.
 */
#include "RegisterFixture.h"
#include "ResultCodes.h"

#include <QDir>
#include <QFile>

namespace {

using P = PropertyId;

// Inputs that address table 18, row 1, field 1, with any extra inputs appended after them.
wire::Properties serialField(wire::Properties more = {}) {
  wire::Properties inputs = asAdmin({{P::TableNumber, std::int32_t(18)},
                                     {P::RowNumber, std::int32_t(1)},
                                     {P::FieldNumber, std::int32_t(1)}});
  inputs.insert(inputs.end(), more.begin(), more.end());
  return inputs;
}

wire::Properties serial(const char* text) {
  return asAdmin({{P::SerialNumber, QString::fromLatin1(text)}});
}

TEST_F(RegisterTest, TheStorageTableShowsTheSerialNumberAndKeepsItFromWrites) {
  ASSERT_EQ(result("ReadSerialNumber", asAdmin()), 0);
  const QString number = caller.SerialNumber();
  ASSERT_EQ(number.size(), 16);
  ASSERT_EQ(result("ReadTable", serialField()), 0);
  EXPECT_EQ(caller.ValueOfFieldString(), number);
  EXPECT_TRUE(caller.FieldType()) << "a text field";

  // Writing another value is refused as WrongMode with a description, but writing back the same
  // number is accepted.
  const auto refused =
      call("WriteTable", serialField({{P::ValueOfFieldString, QStringLiteral("1")}}));
  EXPECT_EQ(refused.result, result::WrongMode);
  EXPECT_FALSE(caller.ResultCodeDescription().isEmpty());
  EXPECT_EQ(result("WriteTable", serialField({{P::ValueOfFieldString, number}})), 0)
      << "a table written back whole writes the number it holds";
  // InitTable on table 18 leaves the number as it was.
  ASSERT_EQ(result("InitTable", asAdmin({{P::TableNumber, std::int32_t(18)}})), 0);
  ASSERT_EQ(result("ReadTable", serialField()), 0);
  EXPECT_EQ(caller.ValueOfFieldString(), number) << "no write or reset changes it";
  EXPECT_EQ(result("SetSerialNumber", serial("12345")), result::SerialNumberAlreadySet)
      << "a register that has a number takes no other";
}

// A register that left the factory without a serial number: register.ini says so before
// its first start.
class RegisterWithoutSerial : public RegisterTest {
 protected:
  RegisterWithoutSerial() {
    // The base constructor has already built a register on the folder. Session and register are
    // released first, then the folder is wiped and recreated with only register.ini, and restart
    // builds a new register on it.
    session.reset();
    device.reset();
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("register.ini")));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Device]\nWithoutSerialNumber=true\n");
    ini.close();
    restart();
  }
};

TEST_F(RegisterWithoutSerial, TakesOneValidNumberOnceAndWaitsUnregistered) {
  ASSERT_EQ(result("ReadSerialNumber", asAdmin()), 0);
  EXPECT_EQ(caller.SerialNumber(), QString());
  ASSERT_EQ(result("FNGetStatus", asAdmin()), 0);
  EXPECT_EQ(caller.FNLifeState(), 1) << "no registration without a serial number";

  struct Case {
    const char* number;
    std::int32_t code;
  };
  // Only the 16-digit number is taken. The empty text, four zeros, the text with a letter and the
  // 21-digit number are refused. Once a number is set, the next one is refused as already set.
  const Case cases[] = {
      {"", result::InvalidParameters},     {"0000", result::InvalidParameters},
      {"12a4", result::InvalidParameters}, {"123456789012345678901", result::InvalidParameters},
      {"0044000000000777", result::Ok},    {"0044000000000778", result::SerialNumberAlreadySet},
  };
  for (const Case& c : cases) {
    const auto answer = call("SetSerialNumber", serial(c.number));
    EXPECT_EQ(answer.result, c.code) << c.number;
    // Every refusal must come with a description.
    if (c.code != result::Ok) {
      EXPECT_FALSE(caller.ResultCodeDescription().isEmpty()) << c.number;
    }
  }
  // restart keeps the folder, so the number set above must come back both from ReadSerialNumber
  // and from the table.
  restart();
  ASSERT_EQ(result("ReadSerialNumber", asAdmin()), 0);
  EXPECT_EQ(caller.SerialNumber(), u"0044000000000777") << "kept across a restart";
  ASSERT_EQ(result("ReadTable", serialField()), 0);
  EXPECT_EQ(caller.ValueOfFieldString(), u"0044000000000777");
}

}  // namespace
