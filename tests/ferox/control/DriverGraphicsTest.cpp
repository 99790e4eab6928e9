/*
 * Checks the control's graphics properties and methods against the embedded register, whose state
 * folder the test points at its own profile. Hex-text properties and their byte properties are two
 * views of one value, so a write to either is read back through the other. Methods the driver
 * assembles from several register commands borrow the caller's properties and must hand them back.
 * LoadImage is checked against a picture it cannot use and a file that does not exist.
 */
#include "ControlTestSupport.h"
#include "DriverErrors.h"
#include "ResultCodes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// The methods the control builds from the register's graphics commands, on the embedded
// register in the test's own folder.
class DriverGraphics : public ::testing::Test {
 protected:
  // Writes the register folder into the profile's ferox.ini and returns it. The fields are
  // declared so that this runs after the profile exists and before FeroxControl is constructed,
  // which lets the control see the setting.
  static QString registerFolder(const CleanProfile& profile) {
    QSettings settings(profile.path("ferox.ini"), QSettings::IniFormat);
    settings.setValue("Connection/EmbeddedStateDir", profile.path("register"));
    settings.sync();
    return profile.path("register");
  }

  CleanProfile profile;
  QString folder = registerFolder(profile);
  FeroxControl control;
};

TEST_F(DriverGraphics, HexTextAndBytesAreOneValueAndMalformedHexIsRefused) {
  // Case and spacing do not matter, so "0f A0  ff " is read as the three bytes 0F A0 FF.
  control.setProperty("LineDataHex", QStringLiteral("0f A0  ff "));
  EXPECT_EQ(control.getProperty("LineData"), DriverValue(QByteArray::fromHex("0FA0FF")));
  control.setProperty("BlockData", QByteArray::fromHex("01AB"));
  EXPECT_EQ(control.getProperty("BlockDataHex"), DriverValue(QStringLiteral("01 AB")));
  // Each text is refused for a different reason: an odd digit count, a non-hex digit, a byte split
  // by a space, and a "0x" prefix.
  for (const char* bad : {"F", "FG", "F F", "0x10"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(control.setProperty("LineDataHex", QString::fromLatin1(bad)), DriverCallError);
    EXPECT_EQ(control.getProperty("LineData"), DriverValue(QByteArray::fromHex("0FA0FF")))
        << "a refused text changes nothing";
  }
}

TEST_F(DriverGraphics, BorrowedPropertiesComeBackAfterADriverBuiltMethod) {
  control.setProperty("LineNumber", 7);
  control.setProperty("LineData", QByteArray("keep"));
  control.setProperty("BarCode", QStringLiteral("123456"));
  control.setProperty("BarcodeType", 12);
  control.setProperty("BarWidth", 2);
  control.setProperty("UseReceiptRibbon", true);
  // PrintBarcodeLine changes LineNumber and LineData while it runs, so reading them afterwards
  // shows whether the caller's 7 and "keep" were restored.
  ASSERT_EQ(control.callMethod("PrintBarcodeLine"), 0);
  EXPECT_EQ(control.getProperty("LineNumber"), DriverValue(std::int32_t(7)));
  EXPECT_EQ(control.getProperty("LineData"), DriverValue(QByteArray("keep")));
  ASSERT_EQ(control.callMethod("LoadLineData"), 0) << "the register got the caller's values back";

  // The 2D barcode data comes from either BarCode or BlockData. Setting BlockDataHex again after
  // BarCode makes the hex bytes the data again.
  control.setProperty("BlockDataHex", QStringLiteral("41 42 43"));
  control.setProperty("BarcodeType", 3);
  control.setProperty("BarcodeParameter3", 3);
  ASSERT_EQ(control.callMethod("LoadAndPrint2DBarcode"), 0);
  control.setProperty("BarCode", QStringLiteral("123456"));
  ASSERT_EQ(control.callMethod("LoadAndPrint2DBarcode"), 0);
  control.setProperty("BlockDataHex", QStringLiteral("41 42 43"));
  ASSERT_EQ(control.callMethod("LoadAndPrint2DBarcode"), 0)
      << "the same hex given again is the data again";
  // An empty data block leaves nothing to print and is refused before anything is sent.
  control.setProperty("BlockData", QByteArray());
  EXPECT_EQ(control.callMethod("LoadAndPrint2DBarcode"), result::InvalidParameters);
}

TEST_F(DriverGraphics, LoadImageRefusesPicturesItCannotUse) {
  // The picture is 1300 rows tall, which is more than LoadImage accepts.
  QImage tall(10, 1300, QImage::Format_RGB32);
  tall.fill(Qt::black);
  ASSERT_TRUE(tall.save(profile.path("tall.png")));
  control.setProperty("LineNumber", 1);
  control.setProperty("FileName", profile.path("tall.png"));
  EXPECT_EQ(control.callMethod("LoadImage"), result::ImageTooLarge);
  // A mistyped path is told as such, with the path, not as a file that is no picture.
  control.setProperty("FileName", profile.path("missing.png"));
  EXPECT_EQ(control.callMethod("LoadImage"), result::FileNotFound);
  // The description names the missing path, so the user can see which file was not found.
  EXPECT_EQ(valueToText(control.getProperty("ResultCodeDescription")),
            "Файл не найден: " + profile.path("missing.png"));
}

}  // namespace
