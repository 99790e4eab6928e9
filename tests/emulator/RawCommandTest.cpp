/*
 * Sends raw command bytes through the session and checks the result code and the answer bytes. A
 * command is a code byte, with a second code byte after 0xFE. It is followed by a four-byte
 * password where the command needs one, and then by its data. An answer echoes the code bytes,
 * then gives an error byte that is 0 on success, then any data. Table fields are addressed by
 * table, a two-byte row and a field, as the note on the link speed test shows. The tests also
 * cover the boot loader mode and a scan of every single-byte code.
 */
#include "DeviceCodePage.h"
#include "RegisterFixture.h"
#include "ResultCodes.h"

namespace {

// The administrator's password 30, written as four bytes with the lowest byte first.
const QByteArray AdminPassword = bytes({30, 0, 0, 0});

TEST_F(RegisterTest, ShortStatusAndBeepAnswerInBytes) {
  const auto status = raw(bytes({0x10}) + AdminPassword);
  EXPECT_EQ(status.result, 0);
  ASSERT_EQ(status.answer.size(), 8);
  // After the code and error bytes comes 30. Bytes 4 and 5 form the flags, lowest byte first, and
  // they must match what GetShortECRStatus reports.
  EXPECT_EQ(status.answer.left(3), bytes({0x10, 0, 30}));
  call("GetShortECRStatus", asAdmin());
  EXPECT_EQ(std::uint8_t(status.answer[3]) | std::uint8_t(status.answer[4]) << 8,
            caller.ECRFlags());
  EXPECT_EQ(status.answer[5], char(4)) << "mode";

  // The beep command takes the four bytes 1, 0, 0, 0 as its password, and its answer carries one
  // more byte, 1.
  const auto beep = raw(bytes({0x13, 1, 0, 0, 0}));
  EXPECT_EQ(beep.result, 0);
  EXPECT_EQ(beep.answer, bytes({0x13, 0, 1}));
}

TEST_F(RegisterTest, DeviceTypeNeedsNoPassword) {
  // 0xFC is sent with no password. Seven fixed answer bytes come before a model name in the device
  // code page.
  const auto type = raw(bytes({0xFC}));
  ASSERT_EQ(type.result, 0);
  EXPECT_EQ(type.answer.left(7), bytes({0xFC, 0, 0, 0, 1, 3, 44}));
  EXPECT_EQ(codepage::decode(type.answer.mid(7)), u"ВКР-80Ф");
}

TEST_F(RegisterTest, TableFieldsReadAndWriteAsBytes) {
  const QByteArray timeZone = bytes({17, 1, 0, 66});
  // The field reads 2 at first. After 7 is written it reads 7, and a write of 12 is refused as out
  // of range.
  EXPECT_EQ(raw(bytes({0x1F}) + AdminPassword + timeZone).answer, bytes({0x1F, 0, 2}));
  EXPECT_EQ(raw(bytes({0x1E}) + AdminPassword + timeZone + bytes({7})).answer, bytes({0x1E, 0}));
  EXPECT_EQ(raw(bytes({0x1F}) + AdminPassword + timeZone).answer, bytes({0x1F, 0, 7}));
  EXPECT_EQ(raw(bytes({0x1E}) + AdminPassword + timeZone + bytes({12})).result,
            result::FieldValueOutOfRange);

  const QByteArray automat = bytes({24, 1, 0, 1});
  // A text field is written as code-page bytes. Reading it back returns the whole 20-byte field
  // with zero padding, which is stripped before the comparison.
  ASSERT_EQ(raw(bytes({0x1E}) + AdminPassword + automat + codepage::encode(QStringLiteral("А-17")))
                .result,
            0);
  const auto read = raw(bytes({0x1F}) + AdminPassword + automat);
  EXPECT_EQ(read.answer.size(), 2 + 20) << "a text comes padded to the field's size";
  EXPECT_EQ(codepage::decode(read.answer.mid(2)).remove(QChar(0)), u"А-17");
}

struct RawCase {
  const char* name;
  QByteArray command;
  std::int32_t result;
  QByteArray answer;
};

TEST_F(RegisterTest, UnknownAndMalformedCommandsAreRefusedWithTheirCode) {
  // Each refusal echoes the code bytes, followed by the error byte that matches the result: 55
  // with NotSupported, 51 with InvalidParameters, 79 with WrongPassword, 93 with NoSuchTableItem.
  // An empty command gets no answer bytes. An unknown code is refused even without a password. A
  // known code with data that is short, long or of the wrong width is refused as invalid.
  const RawCase cases[] = {
      {"unknown", bytes({0x77, 30, 0, 0, 0}), result::NotSupported, bytes({0x77, 55})},
      {"unknown without password", bytes({0x02}), result::NotSupported, bytes({0x02, 55})},
      {"extended", bytes({0xFE, 0xEE, 0, 0, 0, 0}), result::NotSupported, bytes({0xFE, 0xEE, 55})},
      {"extended prefix alone", bytes({0xFE}), result::InvalidParameters, bytes({0xFE, 51})},
      {"empty", QByteArray(), result::InvalidParameters, QByteArray()},
      {"password cut short", bytes({0x10, 30, 0}), result::InvalidParameters, bytes({0x10, 51})},
      {"data after status", bytes({0x10, 30, 0, 0, 0, 1}), result::InvalidParameters,
       bytes({0x10, 51})},
      {"wrong password", bytes({0x10, 31, 0, 0, 0}), result::WrongPassword, bytes({0x10, 79})},
      {"address cut short", bytes({0x1F, 30, 0, 0, 0, 17, 1}), result::InvalidParameters,
       bytes({0x1F, 51})},
      {"number of the wrong width", bytes({0x1E, 30, 0, 0, 0, 17, 1, 0, 66, 1, 0}),
       result::InvalidParameters, bytes({0x1E, 51})},
      {"past the last table", bytes({0x1F, 30, 0, 0, 0, 99, 1, 0, 1}), result::NoSuchTableItem,
       bytes({0x1F, 93})},
      {"longer than the model takes", bytes({0x13}) + QByteArray(300, 'x'),
       result::InvalidParameters, bytes({0x13, 51})},
  };
  for (const RawCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = raw(c.command);
    EXPECT_EQ(answer.result, c.result);
    EXPECT_EQ(answer.answer, c.answer);
  }
}

TEST_F(RegisterTest, ServiceCommandsCheckTheirData) {
  // These extended commands take four bytes after the code pair. Boot loader entry and board
  // version want all four zero. Link speed wants 1 and then a value of 0 or 1. Board version is
  // unsupported while no board is linked. The last document's date refuses a password of 1.
  const RawCase cases[] = {
      {"boot loader with data", bytes({0xFE, 0xED, 0, 0, 0, 1}), result::InvalidParameters,
       bytes({0xFE, 0xED, 51})},
      {"link speed: another setting", bytes({0xFE, 0x0E, 2, 1, 0, 0}), result::InvalidParameters,
       bytes({0xFE, 0x0E, 51})},
      {"link speed: a value past 1", bytes({0xFE, 0x0E, 1, 2, 0, 0}), result::InvalidParameters,
       bytes({0xFE, 0x0E, 51})},
      {"link speed cut short", bytes({0xFE, 0x0E, 1, 1, 0}), result::InvalidParameters,
       bytes({0xFE, 0x0E, 51})},
      {"board version with data", bytes({0xFE, 0xEB, 1, 0, 0, 0}), result::InvalidParameters,
       bytes({0xFE, 0xEB, 51})},
      {"board version with no board linked", bytes({0xFE, 0xEB, 0, 0, 0, 0}), result::NotSupported,
       bytes({0xFE, 0xEB, 55})},
      {"last document's date: cashier's password", bytes({0xFE, 0xE2, 1, 0, 0, 0}),
       result::WrongPassword, bytes({0xFE, 0xE2, 79})},
  };
  for (const RawCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = raw(c.command);
    EXPECT_EQ(answer.result, c.result);
    EXPECT_EQ(answer.answer, c.answer);
  }
}

// The choice is the network table's last field (16, 25), read back as any other field.
TEST_F(RegisterTest, TheLinkSpeedIsANetworkSetting) {
  const QByteArray field = bytes({16, 1, 0, 25});
  // The setting reads 0, then reads 1 after the link speed command sets it. It keeps 1 across a
  // restart on the same folder, and reads 0 again once the command sets 0.
  EXPECT_EQ(raw(bytes({0x1F}) + AdminPassword + field).answer, bytes({0x1F, 0, 0}));
  EXPECT_EQ(raw(bytes({0xFE, 0x0E, 1, 1, 0, 0})).answer, bytes({0xFE, 0x0E, 0}));
  EXPECT_EQ(raw(bytes({0x1F}) + AdminPassword + field).answer, bytes({0x1F, 0, 1}));
  restart();
  EXPECT_EQ(raw(bytes({0x1F}) + AdminPassword + field).answer, bytes({0x1F, 0, 1}));
  EXPECT_EQ(raw(bytes({0xFE, 0x0E, 1, 0, 0, 0})).result, 0);
  EXPECT_EQ(raw(bytes({0x1F}) + AdminPassword + field).answer, bytes({0x1F, 0, 0}));
}

TEST_F(RegisterTest, TheUpgradeBoardAnswersOnceTableFourteenLinksIt) {
  // Writing 1 into table 14, row 1, field 1 links the board. After that the version command
  // answers with a text in the device code page.
  ASSERT_EQ(raw(bytes({0x1E}) + AdminPassword + bytes({14, 1, 0, 1, 1})).result, 0);
  const auto answer = raw(bytes({0xFE, 0xEB, 0, 0, 0, 0}));
  ASSERT_EQ(answer.result, 0);
  EXPECT_EQ(answer.answer.left(3), bytes({0xFE, 0xEB, 0}));
  EXPECT_EQ(codepage::decode(answer.answer.mid(3)), u"УМ 2.4.1 14.03.2024");
}

// In the boot loader the register takes a firmware image and a restart, nothing else.
TEST_F(RegisterTest, TheBootLoaderTakesOnlyAFirmwareImageAndARestart) {
  // Sending 0xFE 0xED with zeros enters the boot loader. There the short status answers with error
  // byte 115, formatting the card is refused as WrongMode, and the device type still answers.
  // Driver methods fail with a description that names the loader, while reading the loader's
  // version works without a password.
  ASSERT_EQ(raw(bytes({0xFE, 0xED, 0, 0, 0, 0})).answer, bytes({0xFE, 0xED, 0}));
  EXPECT_EQ(raw(bytes({0x10}) + AdminPassword).answer, bytes({0x10, 115}));
  EXPECT_EQ(raw(bytes({0xFE, 0x04, 0, 0, 0, 0})).result, result::WrongMode);
  EXPECT_EQ(raw(bytes({0xFC})).result, 0);
  EXPECT_EQ(raw(bytes({0xFE, 0xF2}) + AdminPassword).result, result::InvalidParameters)
      << "the image's end is the loader's own command: it runs, and finds no image";
  EXPECT_EQ(result("GetECRStatus", asAdmin()), result::WrongMode);
  EXPECT_TRUE(caller.ResultCodeDescription().contains(u"загрузчика"));
  EXPECT_EQ(result("ReadLoaderVersion"), 0);

  // RebootKKT leaves the loader, after which driver methods and raw commands both work again.
  ASSERT_EQ(result("RebootKKT", asAdmin()), 0);
  EXPECT_EQ(result("GetECRStatus", asAdmin()), 0);
  EXPECT_EQ(raw(bytes({0x10}) + AdminPassword).result, 0);
}

TEST_F(RegisterTest, TheBootLoaderIsEnteredOnlyWithTheShiftClosed) {
  ASSERT_EQ(result("OpenSession", asAdmin()), 0);
  // With a shift open, entering the loader is refused and the register stays in normal mode.
  EXPECT_EQ(raw(bytes({0xFE, 0xED, 0, 0, 0, 0})).result, result::WrongMode);
  EXPECT_EQ(result("GetECRStatus", asAdmin()), 0);
}

TEST_F(RegisterTest, ScanningEveryCodeFindsTheFewTheRegisterKnows) {
  QList<int> known;
  // Each code is sent alone, with no password or data, so a known code may answer
  // InvalidParameters. Any result other than NotSupported counts as known.
  for (int code = 0; code < 256; ++code)
    if (raw(bytes({code})).result != result::NotSupported) known << code;
  EXPECT_EQ(known, (QList<int>{0x10, 0x13, 0x1E, 0x1F, 0xFC, 0xFE}));
}

}  // namespace
