/*
 * Tests of Fiscalize, the registration write, run through the wizard's driver on the embedded
 * register in an isolated profile. The fixture creates the driver, resets the debug storage to its
 * first phase and reads the serial number, which every test's registration data is built on. The
 * tests read the register's tables back after a registration that succeeds, after data that is
 * refused before the first write, after a report failure injected through register.ini, and after
 * a registration the storage's phase rules out. A derived fixture writes a cash-core profile into
 * register.ini before the base setup, so the same driver meets a register that keeps its tables
 * elsewhere.
 */
#include "DeviceCapabilities.h"
#include "DeviceTables.h"
#include "FeroxError.h"
#include "Fiscalize.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "RegisterTables.h"
#include "SampleRegistration.h"
#include "WizardDriver.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

// The wizard's driver on the embedded register of a clean profile, its debug storage
// taken back to the first phase.
class FiscalizeOnRegister : public ::testing::Test {
 protected:
  // The state folder is created before the control and driver so the register's state lives in the
  // isolated profile; a failed assertion here stops the test before it runs.
  void SetUp() override {
    QDir().mkpath(profile.stateDir());
    installFeroxControl();
    CreateDriver();
    TFerox& driver = Driver();
    driver.setPassword(30);
    driver.setRequestType(0);
    // 0 means the storage reset succeeded; otherwise the driver's description of the code is
    // shown.
    ASSERT_EQ(driver.FNResetState(), 0) << driver.ResultCodeDescription().toStdString();
    ASSERT_EQ(driver.ReadSerialNumber(), 0);
    // Trimmed, because the serial is compared with trimmed table text and builds the sample
    // registration.
    serial = driver.SerialNumber().trimmed();
  }
  void TearDown() override { FreeDriver(); }

  // The sample registration with work modes and an automat number of its own.
  TRegParams registration() const {
    // 0b100 sets only bit 2, value 4, in both the work modes and the extended work modes.
    TRegParams p = sampleRegistration(serial);
    p.WorkMode = 0b100;
    p.AutomatNumber = "A-17";
    p.WorkModeEx = 0b100;
    return p;
  }

  IsolatedProfile profile;
  QString serial;
};

TEST_F(FiscalizeOnRegister, TheRegisterHoldsWhatTheRegistrationStated) {
  const TRegParams params = registration();
  Fiscalize(params);
  TFerox& driver = Driver();
  ASSERT_EQ(driver.FNGetFiscalizationResult(), 0);
  EXPECT_EQ(driver.INN().trimmed(), params.INN);
  EXPECT_EQ(driver.KKTRegistrationNumber().trimmed(), params.RNM);
  EXPECT_EQ(driver.TaxType(), params.TaxSystem);
  EXPECT_EQ(driver.WorkMode(), params.WorkMode);
  EXPECT_EQ(driver.WorkModeEx(), params.WorkModeEx);
  EXPECT_EQ(driver.DocumentNumber(), 1);
  // Table 18, field 1 holds the serial number, and it must match what the driver read.
  EXPECT_EQ(ReadTableStr(18, 1, 1).trimmed(), serial) << "the serial number as the status reads it";
  EXPECT_EQ(ReadTableStr(18, 1, 7).trimmed(), params.User);
  EXPECT_EQ(ReadTableStr(18, 1, 9).trimmed(), params.Address);
  EXPECT_EQ(ReadTableStr(24, 1, 1).trimmed(), params.AutomatNumber);
  EXPECT_EQ(ReadTableStr(19, 1, 5).trimmed(), params.ServerKM);
  EXPECT_EQ(ReadTableInt(19, 1, 2), params.OFDPort);
}

TEST_F(FiscalizeOnRegister, AWrongDetailWritesNothing) {
  TRegParams params = registration();
  // A 300-character user name, over the 256 the message names, so Fiscalize must throw before
  // writing.
  params.FFD = 2;
  params.User = QString(300, u'Я');
  try {
    Fiscalize(params);
    FAIL() << "a name longer than the field went through";
  } catch (const FeroxError& error) {
    EXPECT_EQ(error.message(), "Поле \"Пользователь\" длиннее 256 символов");
  }
  // Table 18, field 7 still holds the demonstration user name, and table 17, field 17 still holds
  // 4, so the format version was not written either.
  EXPECT_EQ(ReadTableStr(18, 1, 7).trimmed(), "ООО \"Демонстрация\"") << "nothing was written";
  EXPECT_EQ(ReadTableInt(17, 1, 17), 4) << "not even the format version written first";
}

// The register refuses the report after the details were written: every field written is
// put back, and the message says so.
TEST_F(FiscalizeOnRegister, ARefusedReportLeavesTheRegisterAsItWas) {
  // Snapshot of every field the registration writes, compared again once the refused report has
  // been rolled back.
  const QString user = ReadTableStr(18, 1, 7).trimmed();
  const QString cashier = ReadTableStr(18, 1, 8).trimmed();
  const std::int32_t format = ReadTableInt(17, 1, 17);
  const QString ofdServer = ReadTableStr(19, 1, 1).trimmed();
  const QString automat = ReadTableStr(24, 1, 1).trimmed();
  QFile ini(QDir(profile.stateDir()).filePath("register.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The emulator reads this fault entry from the profile: FNBuildRegistrationReport answers with
  // result 2, after the details are already written.
  ini.write("[Faults]\nMethod=FNBuildRegistrationReport\nResult=2\n");
  ini.close();
  try {
    Fiscalize(registration());
    FAIL() << "the refused report went unnoticed";
  } catch (const FeroxError& error) {
    const QString message = error.message();
    EXPECT_TRUE(message.startsWith("Ошибка 2, ")) << message.toStdString();
    EXPECT_TRUE(
        message.contains("\r\nРегистрация не выполнена. Записанные сведения (Версия ФФД, "
                         "Пользователь, Кассир"))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith("возвращены к прежним значениям")) << message.toStdString();
  }
  // The fault file is removed before the register is read back, so the reads below run without it.
  ASSERT_TRUE(ini.remove());
  ASSERT_EQ(Driver().FNGetStatus(), 0);
  // A current document of 0 shows no document was left open, and life state 1 is the first phase
  // the fixture reset to.
  EXPECT_EQ(Driver().FNCurrentDocument(), 0) << "the begun report was cancelled";
  EXPECT_EQ(Driver().FNLifeState(), 1);
  EXPECT_EQ(ReadTableStr(18, 1, 7).trimmed(), user);
  EXPECT_EQ(ReadTableStr(18, 1, 8).trimmed(), cashier);
  EXPECT_EQ(ReadTableInt(17, 1, 17), format);
  EXPECT_EQ(ReadTableStr(19, 1, 1).trimmed(), ofdServer);
  EXPECT_EQ(ReadTableStr(24, 1, 1).trimmed(), automat);
}

// A registration the storage's phase does not allow is refused before the first write.
TEST_F(FiscalizeOnRegister, ARegistrationTheStoragesPhaseRefusesWritesNothing) {
  TRegParams params = registration();
  // A change of details with reason code 4 on a storage still in its first phase, which the phase
  // check refuses.
  params.FirstTime = false;  // a change of details: the storage is not registered yet
  params.ReasonCode = 4;
  const QString user = ReadTableStr(18, 1, 7).trimmed();
  try {
    Fiscalize(params);
    FAIL() << "a re-registration of an unregistered storage went through";
  } catch (const FeroxError& error) {
    EXPECT_TRUE(error.message().startsWith("ФН не зарегистрирован."))
        << error.message().toStdString();
  }
  EXPECT_EQ(ReadTableStr(18, 1, 7).trimmed(), user);
}

// The same on a cash core, which keeps its automat table elsewhere and its network settings
// where a printing register keeps the automat's.
class FiscalizeOnCashCore : public FiscalizeOnRegister {
 protected:
  // The cash-core profile must be in register.ini before the base setup creates the driver, so the
  // folder is created here first.
  void SetUp() override {
    QDir().mkpath(profile.stateDir());
    QFile ini(QDir(profile.stateDir()).filePath("register.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Device]\nProfile=cashcore\n");
    ini.close();
    FiscalizeOnRegister::SetUp();
  }
};

TEST_F(FiscalizeOnCashCore, TheAutomatNumberGoesIntoTheAutomatTable) {
  using register_tables::Addressing, register_tables::AutomatNumber;
  // Confirms the driver sees the cash-core profile before the tables are checked.
  ASSERT_TRUE(IsCashCore());
  // The network addressing value before registration, which must come through unchanged.
  const std::int32_t addressing = ReadTableInt(Addressing.table, 1, Addressing.field);
  const TRegParams params = registration();
  Fiscalize(params);
  ASSERT_EQ(Driver().FNGetFiscalizationResult(), 0);
  EXPECT_EQ(Driver().WorkMode(), params.WorkMode);
  EXPECT_EQ(ReadTableStr(AutomatNumber.table, 1, AutomatNumber.field).trimmed(),
            params.AutomatNumber);
  EXPECT_EQ(ReadTableInt(Addressing.table, 1, Addressing.field), addressing)
      << "the network settings are left alone";
}

}  // namespace
