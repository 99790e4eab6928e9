/*
 * Exercises the control as it comes on a fresh machine, backed by the embedded register whose
 * state lives in a folder under the test's profile. Every control built in the same profile opens
 * the same register, so values written through one control can be read through another. The tests
 * cover connecting, reporting status, reading and writing table fields with their password and
 * range checks, a receipt left open and closed by a new driver instance, raw byte exchange,
 * printing, and loading a font file.
 */
#include "ControlTestSupport.h"
#include "ResultCodes.h"
#include "TDriver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// The control as the programs get it on a fresh machine: the embedded register, here
// with its state in the test's own folder.
class EmbeddedRegister : public ::testing::Test {
 protected:
  // Must run before the control is constructed: the field order profile, folder, control ensures
  // that ferox.ini already names the register folder when FeroxControl reads its settings.
  static QString registerFolder(const CleanProfile& profile) {
    QSettings settings(profile.path("ferox.ini"), QSettings::IniFormat);
    settings.setValue("Connection/EmbeddedStateDir", profile.path("register"));
    settings.sync();
    return profile.path("register");
  }

  // Table, row and field together select the single cell that ReadTable and WriteTable act on.
  void selectField(int table, int row, int field) {
    control.setProperty("TableNumber", table);
    control.setProperty("RowNumber", row);
    control.setProperty("FieldNumber", field);
  }

  CleanProfile profile;
  QString folder = registerFolder(profile);
  FeroxControl control;
};

// A program that does not link the embedded register's library has none: the connection
// type names no connection there.
TEST_F(EmbeddedRegister, IsNoConnectionWhereItsLinkIsNotPluggedIn) {
  // Installs an empty link maker and keeps the old one. A control built while it is empty has no
  // embedded register. The old maker is restored before Connect is called, so the result shows
  // that a control keeps the link it had when it was constructed.
  const EmbeddedLinkMaker plugged = plugInEmbeddedLink({});
  FeroxControl withoutRegister;
  plugInEmbeddedLink(plugged);
  EXPECT_EQ(withoutRegister.callMethod("Connect"), result::InvalidSetting);
  // A refused connection must not create the register's state folder.
  EXPECT_FALSE(QFileInfo::exists(folder)) << "no register was made";
  EXPECT_EQ(control.callMethod("Connect"), result::Ok);
}

TEST_F(EmbeddedRegister, ConnectsAndReportsItsStatus) {
  EXPECT_EQ(control.callMethod("Connect"), 0);
  EXPECT_EQ(control.getProperty("Connected"), DriverValue(true));
  EXPECT_FALSE(valueToText(control.getProperty("UDescription")).isEmpty());
  EXPECT_EQ(control.callMethod("GetECRStatus"), 0);
  EXPECT_EQ(control.getProperty("ECRMode"), DriverValue(std::int32_t(4)));
  EXPECT_TRUE(valueToText(control.getProperty("ECRInput")).startsWith("02 "));
  EXPECT_TRUE(valueToText(control.getProperty("ECROutput")).startsWith("02 "));
}

// The service password may write the service table but not read it back: the write
// still succeeds, and the field holds the value.
TEST_F(EmbeddedRegister, AWriteStandsWhenItsReadBackIsRefused) {
  // Password 111111 is allowed to write table 10, row 1, field 7. The read back after the write is
  // refused, yet the write is still reported as Ok.
  control.setProperty("Password", 111111);
  selectField(10, 1, 7);
  control.setProperty("ValueOfFieldInteger", 1);
  EXPECT_EQ(control.callMethod("WriteTable"), 0);
  EXPECT_EQ(control.getProperty("ResultCodeDescription"),
            DriverValue(resultCodeDescription(result::Ok)));
  control.setProperty("Password", 30);
  control.setProperty("ValueOfFieldInteger", 0);
  // Password 30 is then allowed to read the field and finds the 1 that was written.
  EXPECT_EQ(control.callMethod("ReadTable"), 0);
  EXPECT_EQ(control.getProperty("ValueOfFieldInteger"), DriverValue(std::int32_t(1)));
}

TEST_F(EmbeddedRegister, WritesAndReadsBackATableFieldAndRefusesBadValues) {
  selectField(1, 1, 1);
  control.setProperty("ValueOfFieldInteger", 17);
  EXPECT_EQ(control.callMethod("WriteTable"), 0);
  control.setProperty("ValueOfFieldInteger", 0);
  EXPECT_EQ(control.callMethod("ReadTable"), 0);
  EXPECT_EQ(control.getProperty("ValueOfFieldInteger"), DriverValue(std::int32_t(17)));

  // 100 is out of range for table 1, field 1, and field 200 does not exist there. Each case has
  // its own result code.
  control.setProperty("ValueOfFieldInteger", 100);
  EXPECT_EQ(control.callMethod("WriteTable"), result::FieldValueOutOfRange);
  selectField(1, 1, 200);
  EXPECT_EQ(control.callMethod("ReadTable"), result::NoSuchTableItem);

  // A second control with default settings reads the 17 because the register's state is shared
  // through the profile's folder.
  FeroxControl another;
  another.setProperty("TableNumber", 1);
  another.setProperty("RowNumber", 1);
  another.setProperty("FieldNumber", 1);
  EXPECT_EQ(another.callMethod("ReadTable"), 0);
  EXPECT_EQ(another.getProperty("ValueOfFieldInteger"), DriverValue(std::int32_t(17)));
}

TEST_F(EmbeddedRegister, AnswersPasswordsAndMethodsItDoesNotKnowHonestly) {
  control.setProperty("Password", 12345);
  EXPECT_EQ(control.callMethod("GetECRStatus"), result::WrongPassword);
  control.setProperty("Password", 30);
  EXPECT_EQ(control.callMethod("ReadEKLZActivizationParams"), result::NotSupported);
}

// A program started anew finds a receipt left open and closes it: the change it shows is
// the first amount its control ever got, and it has the register's decimals.
TEST_F(EmbeddedRegister, AFreshControlReadsTheFirstAmountWithTheRegistersDecimals) {
  // Sells one item at 146.90 and leaves the receipt open. A new TDriver over a new control then
  // closes it with 200 paid, giving change of 200 − 146.90 = 53.10, printed with the locale's
  // decimal point.
  ASSERT_EQ(control.callMethod("OpenSession"), 0);
  control.setProperty("Price", Currency::fromString(u"146.90"));
  control.setProperty("Quantity", 1.0);
  control.setProperty("Department", 1);
  control.setProperty("StringForPrinting", QStringLiteral("Товар"));
  ASSERT_EQ(control.callMethod("Sale"), 0);

  TDriver restarted(std::make_unique<FeroxControl>());
  restarted.setSumm1(Currency::fromString(u"200"));
  ASSERT_EQ(restarted.CloseCheck(), 0);
  EXPECT_TRUE(restarted.PointPosition());
  EXPECT_EQ(restarted.AmountToStr(restarted.Change()),
            QStringLiteral("53") + QLocale().decimalPoint() + QStringLiteral("10"));

  // Connect alone already fills PointPosition, before any amount has been read.
  FeroxControl connected;
  ASSERT_EQ(connected.callMethod("Connect"), 0);
  EXPECT_EQ(connected.getProperty("PointPosition"), DriverValue(true))
      << "known from the connection on";
}

TEST_F(EmbeddedRegister, RunsRawCommands) {
  // With BinaryConversion 1, TransferBytes holds bytes as hex text. The answer to FC begins with
  // FC 00, while command 77 is answered NotSupported.
  control.setProperty("BinaryConversion", 1);
  control.setProperty("TransferBytes", QStringLiteral("FC"));
  EXPECT_EQ(control.callMethod("ExchangeBytes"), 0);
  EXPECT_TRUE(valueToText(control.getProperty("TransferBytes")).startsWith("FC 00"));
  control.setProperty("TransferBytes", QStringLiteral("77"));
  EXPECT_EQ(control.callMethod("ExchangeBytes"), result::NotSupported);
}

}  // namespace

namespace {

TEST_F(EmbeddedRegister, PrintsOnTheReceiptStationWithoutChoosingOne) {
  // No station is set before PrintString, so the call relies on the receipt station being used by
  // default.
  control.setProperty("StringForPrinting", QStringLiteral("Первая строка"));
  EXPECT_EQ(control.callMethod("PrintString"), 0);
}

}  // namespace

namespace {

// The font file lies beside the program, not beside the register: the control reads it.
TEST_F(EmbeddedRegister, LoadsAFontFileItReadsItself) {
  // Builds the font as an 8-byte header followed by 256 × 8 = 2048 bytes of 0x18, making a
  // 2056-byte file. The expected hash is the SHA-256 of the whole file in upper-case hex.
  QByteArray font("FXF1\x08\x08\x00\x00", 8);
  font += QByteArray(256 * 8, '\x18');
  QFile file(profile.path("small.spf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(font);
  file.close();
  control.setProperty("Password", 30);
  control.setProperty("FileName", file.fileName());
  ASSERT_EQ(control.callMethod("LoadFont"), 0);
  ASSERT_EQ(control.callMethod("ReadFontHash"), 0);
  EXPECT_EQ(valueToText(control.getProperty("FontHashHex")),
            QString::fromLatin1(
                QCryptographicHash::hash(font, QCryptographicHash::Sha256).toHex().toUpper()));

  // A missing font file is refused, and the font loaded earlier still answers ReadFontHash.
  control.setProperty("FileName", profile.path("missing.spf"));
  EXPECT_EQ(control.callMethod("LoadFont"), result::InvalidParameters);
  EXPECT_EQ(control.callMethod("ReadFontHash"), 0) << "the loaded font stays";
}

}  // namespace
