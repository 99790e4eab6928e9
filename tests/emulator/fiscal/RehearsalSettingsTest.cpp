/*
 * Rehearses the register's own service commands end to end: OFD settings, replacing the fiscal
 * storage and choosing the model. Each command is sent as raw bytes through raw(), and its effect
 * is checked three ways: in the register's answer, in the settings file read back from disk, and
 * in what survives restart(). Each test also checks that refused commands leave the file as it
 * was. The storage serial is read through FNGetStatus with the administrator's password.
 */
#include "FiscalFixture.h"
#include "ResultCodes.h"

#include <QFile>

// The register's own service commands that the control's settings dialog sends to rehearse
// with the simulated OFD and a replaced storage, over whatever link it has.
namespace {

using P = PropertyId;

// Every command below starts with two command bytes. Four password bytes follow, least significant
// first: 30 is accepted, while 1 is refused as a cashier's password.
const QByteArray ReadSettings = bytes({0xFE, 0xF5, 30, 0, 0, 0});
// Appends the enabled flag and the delay in seconds as four bytes, least significant first. For
// example, 600 is 0x0258 and goes out as 0x58, 0x02, 0, 0, which is why the answers below carry
// 0x58, 0x02.
QByteArray setOfdCommand(int enabled, std::uint32_t delay) {
  return bytes({0xFE, 0xF6, 30, 0, 0, 0, enabled, int(delay & 0xFF), int((delay >> 8) & 0xFF),
                int((delay >> 16) & 0xFF), int(delay >> 24)});
}
// An empty serial asks the register to make one up; the answer then carries the number it chose.
QByteArray installCommand(const QByteArray& serial) {
  return bytes({0xFE, 0xF7, 30, 0, 0, 0}) + serial;
}

QByteArray modelCommand(const QByteArray& profile) {
  return bytes({0xFE, 0xF8, 30, 0, 0, 0}) + profile;
}

class RehearsalSettingsTest : public FiscalTest {
 public:
  // An empty array stands for a settings file that does not exist or cannot be opened.
  QByteArray settingsFile() {
    QFile file(device->settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The serial is only meaningful if the status call succeeded, so that result is checked before
  // the serial is returned.
  QString storageSerial() {
    EXPECT_EQ(result("FNGetStatus", asAdmin()), 0);
    return caller.SerialNumber();
  }
};

TEST_F(RehearsalSettingsTest, TheOfdSettingsAreReadAndWrittenIntoRegisterIni) {
  // The answer echoes the two command bytes, then gives the result byte, the enabled flag, the
  // four delay bytes and the OFD mode byte.
  EXPECT_EQ(raw(ReadSettings).answer, bytes({0xFE, 0xF5, 0, 1, 5, 0, 0, 0, 0}))
      << "the defaults: the simulated OFD";
  const auto set = raw(setOfdCommand(0, 600));
  ASSERT_EQ(set.result, 0);
  EXPECT_EQ(settingsFile(), "[OFD]\nEnabled=false\nDelaySeconds=600\n");
  EXPECT_EQ(raw(ReadSettings).answer, bytes({0xFE, 0xF5, 0, 0, 0x58, 0x02, 0, 0, 0}));
  restart();
  EXPECT_EQ(raw(ReadSettings).answer, bytes({0xFE, 0xF5, 0, 0, 0x58, 0x02, 0, 0, 0}))
      << "the register reads them again after a restart";
  // An optional trailing byte selects the OFD: 1 for the network one, 0 for the simulated one.
  // Sending it writes a Mode key.
  ASSERT_EQ(raw(setOfdCommand(0, 600) + bytes({1})).result, 0) << "the network OFD";
  EXPECT_EQ(settingsFile(), "[OFD]\nEnabled=false\nDelaySeconds=600\nMode=network\n");
  EXPECT_EQ(raw(ReadSettings).answer, bytes({0xFE, 0xF5, 0, 0, 0x58, 0x02, 0, 0, 1}));
  // Switching back leaves the file holding Mode=simulated. The check after the loop relies on
  // that.
  ASSERT_EQ(raw(setOfdCommand(0, 600) + bytes({0})).result, 0) << "back to the simulated OFD";

  struct Refused {
    const char* name;
    QByteArray command;
    std::int32_t code;
  };
  // The delay limit is 60 * 86400 = 5184000 seconds, so one more is refused. Cutting the command
  // to nine of its eleven bytes drops two delay bytes.
  const Refused refused[] = {
      {"a flag other than 0 and 1", setOfdCommand(2, 5), result::InvalidParameters},
      {"a delay beyond sixty days", setOfdCommand(1, 60 * 86400 + 1), result::InvalidParameters},
      {"cut short", setOfdCommand(1, 5).left(9), result::InvalidParameters},
      {"an OFD other than 0 and 1", setOfdCommand(1, 5) + bytes({2}), result::InvalidParameters},
      {"a cashier's password", bytes({0xFE, 0xF6, 1, 0, 0, 0, 1, 5, 0, 0, 0}),
       result::WrongPassword},
  };
  for (const Refused& r : refused) EXPECT_EQ(raw(r.command).result, r.code) << r.name;
  EXPECT_EQ(settingsFile(), "[OFD]\nEnabled=false\nDelaySeconds=600\nMode=simulated\n")
      << "nothing refused is kept";
}

// With the OFD disabled, documents pile up unconfirmed. Enabling it with a zero delay lets the
// queue drain by the next query.
TEST_F(RehearsalSettingsTest, AnOutageStopsTheQueueAndTheEndOfItLetsItDrain) {
  registerStorage();
  ASSERT_EQ(raw(setOfdCommand(0, 0)).result, 0);
  issueReport();
  ASSERT_EQ(result("FNGetUnconfirmedDocCount", asAdmin()), 0);
  // The storage registration and the report are both waiting.
  EXPECT_EQ(caller.DocumentCount(), 2);
  ASSERT_EQ(raw(setOfdCommand(1, 0)).result, 0);
  ASSERT_EQ(result("FNGetUnconfirmedDocCount", asAdmin()), 0);
  EXPECT_EQ(caller.DocumentCount(), 0);
}

TEST_F(RehearsalSettingsTest, AReplacementStorageIsInstalledWithTheNumberGivenOrAMadeUpOne) {
  const QString demonstration = storageSerial();
  ASSERT_EQ(lifeState(), 3) << "a new register comes registered";
  // The answer's first three bytes are the command bytes and the result; the installed serial
  // follows them.
  const auto given = raw(installCommand("9990000000004321"));
  ASSERT_EQ(given.result, 0);
  EXPECT_EQ(given.answer.mid(3), "9990000000004321");
  EXPECT_EQ(storageSerial(), u"9990000000004321");
  // A freshly installed storage is no longer in the registered state that lifeState() reports as
  // 3.
  EXPECT_EQ(lifeState(), 1);
  EXPECT_TRUE(settingsFile().contains("Replace=9990000000004321"));

  // An empty serial asks the register to make up a 16-character one.
  const auto madeUp = raw(installCommand({}));
  ASSERT_EQ(madeUp.result, 0);
  const QString made = QString::fromLatin1(madeUp.answer.mid(3));
  EXPECT_EQ(made.size(), 16);
  EXPECT_EQ(storageSerial(), made);
  restart();
  EXPECT_EQ(storageSerial(), made) << "the restart reads the same Replace and installs nothing";

  // Refused: a serial an earlier storage already had, the demonstration storage's serial, one too
  // short, and one containing a letter.
  for (const QByteArray& serial : {QByteArray("9990000000004321"), demonstration.toLatin1(),
                                   QByteArray("12345"), QByteArray("99900000000043x1")})
    EXPECT_EQ(raw(installCommand(serial)).result, result::InvalidParameters) << serial.data();
  EXPECT_EQ(storageSerial(), made);
}

TEST_F(RehearsalSettingsTest, NoStorageIsReplacedWhileTheShiftIsOpen) {
  registerStorage();
  ASSERT_EQ(result("OpenSession", asAdmin()), 0);
  const QString before = storageSerial();
  EXPECT_EQ(raw(installCommand("9990000000005555")).result, result::WrongMode);
  EXPECT_EQ(storageSerial(), before);
}

// The model is chosen by its register.ini name: from the next command on the register is
// that model, and stays so after a restart.
TEST_F(RehearsalSettingsTest, TheModelIsChosenByItsNameAndKept) {
  // The model choice is written to the file's [Device] section and replaces the [OFD] section the
  // fixture starts without.
  ASSERT_EQ(raw(modelCommand("fiscalmemory")).result, 0);
  EXPECT_EQ(settingsFile(), "[Device]\nProfile=fiscalmemory\n");
  ASSERT_EQ(result("GetDeviceMetrics", asAdmin()), 0);
  EXPECT_EQ(caller.UModel(), 47);
  restart();
  ASSERT_EQ(result("GetDeviceMetrics", asAdmin()), 0);
  EXPECT_EQ(caller.UModel(), 47) << "kept across a restart";

  // An unknown name and an empty name are both refused before the file is touched.
  EXPECT_EQ(raw(modelCommand("nosuchmodel")).result, result::InvalidParameters);
  EXPECT_EQ(raw(modelCommand("")).result, result::InvalidParameters);
  EXPECT_EQ(settingsFile(), "[Device]\nProfile=fiscalmemory\n") << "nothing refused is kept";
  ASSERT_EQ(raw(modelCommand("kiosk")).result, 0);
  ASSERT_EQ(result("GetDeviceMetrics", asAdmin()), 0);
  EXPECT_EQ(caller.UModel(), 46);
}

}  // namespace
