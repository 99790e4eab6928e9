/*
 * Drives a firmware upload through the control to the embedded register the way the firmware page
 * does. UpdateFirmware starts the upload and returns; the status is then polled until it leaves
 * Running, and GetECRStatus reads the new version. While the upload runs it holds the link, so
 * other commands get PortBusy. The tests cover a good image, a corrupted image, a cancelled upload
 * and files refused at once.
 */
#include "ControlTestSupport.h"
#include "FeroxControl.h"
#include "FirmwareImage.h"
#include "FirmwareUpload.h"
#include "ResultCodes.h"

#include <QFile>
#include <QSettings>
#include <QThread>

#include <chrono>

#include <gtest/gtest.h>

namespace {

// The upload through the control to the embedded register, as the firmware page drives
// it: start, poll the status while it runs, read the new version after the restart.
class FirmwareUpdate : public ::testing::Test {
 protected:
  // The control is held in a unique_ptr so it can be created after ferox.ini names the register
  // folder. A control built earlier would not see that setting.
  FirmwareUpdate() {
    QSettings settings(profile.path("ferox.ini"), QSettings::IniFormat);
    settings.setValue("Connection/EmbeddedStateDir", profile.path("register"));
    settings.sync();
    control = std::make_unique<FeroxControl>();
  }

  // Every call writes to the same upd_app.bin, replacing the previous image.
  QString imageFile(const QByteArray& bytes) {
    const QString path = profile.path(QStringLiteral("upd_app.bin"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  // Each program byte is i*7+3 kept to its low 8 bits: i=0 gives 3, i=1 gives 10, i=37 gives 262,
  // stored as 6. The bytes are wrapped as version "2.0", build 2001.
  static QByteArray image() {
    QByteArray program(50000, Qt::Uninitialized);
    for (qsizetype i = 0; i < program.size(); ++i) program[i] = char(i * 7 + 3);
    return firmware_image::encode({QStringLiteral("2.0"), 2001, QDate(2026, 12, 1), program});
  }
  // Polls the status the way the page's timer does, until the upload is no longer running.
  std::pair<int, QString> awaitEnd(QStringList* seen = nullptr) {
    // Polls every 2 ms for up to 30 s. A message is added to seen only when it differs from the
    // last one recorded, so each progress step appears once. Status -1 means the deadline passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      const int status = valueToInt(control->getProperty("UpdateFirmwareStatus"));
      const QString message = valueToText(control->getProperty("UpdateFirmwareStatusMessage"));
      if (seen && (seen->isEmpty() || seen->last() != message)) *seen << message;
      if (status != FirmwareUpload::Running) return {status, message};
      QThread::msleep(2);
    }
    return {-1, QStringLiteral("timed out")};
  }
  QString version() {
    EXPECT_EQ(control->callMethod("GetECRStatus"), 0);
    return valueToText(control->getProperty("ECRSoftVersion")) + " " +
           valueToText(control->getProperty("ECRBuild"));
  }

  CleanProfile profile;
  std::unique_ptr<FeroxControl> control;
};

TEST_F(FirmwareUpdate, AnImageIsUploadedWithProgressAndRunsAfterTheRestart) {
  const QString before = version();
  control->setProperty("FileName", imageFile(image()));
  control->setProperty("UpdateFirmwareMethod", 0);
  ASSERT_EQ(control->callMethod("UpdateFirmware"), 0);
  // The upload holds the link for itself, so a status request made during it is answered PortBusy.
  EXPECT_EQ(control->callMethod("GetECRStatus"), result::PortBusy)
      << "the upload has the link to itself";
  QStringList seen;
  const auto [status, message] = awaitEnd(&seen);
  EXPECT_EQ(status, FirmwareUpload::Done) << message.toStdString();
  // More than one distinct "Загрузка: " message shows that progress was reported while the upload
  // ran, not only at the end.
  EXPECT_GT(seen.filter("Загрузка: ").size(), 1) << seen.join(", ").toStdString();
  EXPECT_NE(before, "2.0 2001");
  EXPECT_EQ(version(), "2.0 2001");
}

TEST_F(FirmwareUpdate, ACorruptImageIsRefusedAndTheOldFirmwareStays) {
  const QString before = version();
  QByteArray corrupt = image();
  // Flips one bit 1000 bytes past the header, inside the program. The upload must fail, and after
  // a reboot the old version must still run.
  corrupt[firmware_image::HeaderSize + 1000] ^= 0x10;
  control->setProperty("FileName", imageFile(corrupt));
  ASSERT_EQ(control->callMethod("UpdateFirmware"), 0);
  const auto [status, message] = awaitEnd();
  EXPECT_EQ(status, FirmwareUpload::Failed);
  EXPECT_TRUE(message.startsWith(u"Образ прошивки не принят")) << message.toStdString();
  EXPECT_EQ(control->callMethod("RebootKKT"), 0);
  EXPECT_EQ(version(), before);
}

TEST_F(FirmwareUpdate, CancelStopsTheUploadAndFilesItCannotSendAreRefusedAtOnce) {
  control->setProperty("FileName", imageFile(image()));
  ASSERT_EQ(control->callMethod("UpdateFirmware"), 0);
  EXPECT_EQ(control->callMethod("CancelFirmwareUpdate"), 0);
  const auto [status, message] = awaitEnd();
  // The cancel can arrive after the upload has already finished, so Done is accepted as well as
  // Cancelled.
  EXPECT_TRUE(status == FirmwareUpload::Cancelled || status == FirmwareUpload::Done) << status;

  struct Refusal {
    int method;
    QString file;
    std::int32_t code;
  };
  // Method 1 is not supported. A missing file and an empty file are invalid. Each is refused in
  // the UpdateFirmware call itself, which also sets status Failed and a message.
  const Refusal refusals[] = {
      {1, imageFile(image()), result::NotSupported},
      {0, profile.path("missing.bin"), result::InvalidParameters},
      {0, imageFile({}), result::InvalidParameters},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.file.toStdString());
    control->setProperty("UpdateFirmwareMethod", refusal.method);
    control->setProperty("FileName", refusal.file);
    EXPECT_EQ(control->callMethod("UpdateFirmware"), refusal.code);
    EXPECT_EQ(valueToInt(control->getProperty("UpdateFirmwareStatus")), FirmwareUpload::Failed);
    EXPECT_FALSE(valueToText(control->getProperty("UpdateFirmwareStatusMessage")).isEmpty());
  }
}

}  // namespace
