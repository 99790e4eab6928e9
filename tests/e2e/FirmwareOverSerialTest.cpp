/*
 * Runs a firmware update end to end against a register served over a pseudo-terminal, with the
 * image sent by XMODEM-CRC either by the control's own upload or by lrzsz's sx. The fixture writes
 * an image file into a temporary folder, starts the upload through control properties, and polls
 * the status code and message until the upload stops running. Each test compares the version
 * before and after, and the tests that restart the register do so through RebootKKT or a daemon
 * restart. The result is checked for a good image, a corrupted one, a cancelled one and one that
 * sx sent.
 */
#include "FirmwareImage.h"
#include "FirmwareUpload.h"
#include "PortMap.h"
#include "RegisterUnderTest.h"
#include "ResultCodes.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

// A firmware update over the daemon's serial line, where the image travels by XMODEM-CRC:
// through the control, and from lrzsz's sx after the register was asked to take it.
namespace {

QByteArray image(qsizetype programSize) {
  QByteArray program(programSize, Qt::Uninitialized);
  // The bytes follow a fixed pattern, so every run builds the same image. For example, i=1 gives
  // 13, and i=251 gives 3264, which a char keeps as 192.
  for (qsizetype i = 0; i < program.size(); ++i) program[i] = char(i * 13 + i / 251);
  return firmware_image::encode({QStringLiteral("3.1"), 3107, QDate(2026, 12, 10), program});
}

class FirmwareOverSerial : public ::testing::Test {
 protected:
  // Members are initialized in declaration order, so device is built before control uses it here.
  // Moving control above device would make newControl run on an unbuilt object.
  FirmwareOverSerial() : control(device.newControl()) {}

  QString imageFile(const QByteArray& bytes) {
    // Every call writes the same file name, so a second image replaces the first.
    const QString path = folder.filePath(QStringLiteral("upd_app.bin"));
    QFile file(path);
    // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that returns a
    // value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  std::int32_t startUpdate(const QByteArray& bytes) {
    control->setProperty("FileName", imageFile(bytes));
    control->setProperty("UpdateFirmwareMethod", 1);
    return control->callMethod("UpdateFirmware");
  }
  std::pair<int, QString> status() {
    return {valueToInt(control->getProperty("UpdateFirmwareStatus")),
            valueToText(control->getProperty("UpdateFirmwareStatusMessage"))};
  }
  // Polls the status as the firmware page does, until the upload no longer runs.
  std::pair<int, QString> awaitEnd(QStringList* seen = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline) {
      const auto [code, message] = status();
      // Only a message that differs from the last one recorded is appended, so seen holds the
      // distinct stages in order.
      if (seen && (seen->isEmpty() || seen->last() != message)) *seen << message;
      if (code != FirmwareUpload::Running) return {code, message};
      QThread::msleep(5);
    }
    // After 90 seconds of a running status the wait gives up and reports code -1.
    return {-1, QStringLiteral("timed out")};
  }
  QString version() {
    EXPECT_EQ(control->callMethod("GetECRStatus"), result::Ok);
    return valueToText(control->getProperty("ECRSoftVersion")) + " " +
           valueToText(control->getProperty("ECRBuild"));
  }

  RegisterUnderTest device{Transport::PseudoTerminal};
  std::unique_ptr<FeroxControl> control;
  QTemporaryDir folder;
};

TEST_F(FirmwareOverSerial, TheImageTravelsByXmodemAndRunsAfterTheRestart) {
  const QString before = version();
  ASSERT_EQ(startUpdate(image(20000)), result::Ok);
  QStringList seen;
  const auto [code, message] = awaitEnd(&seen);
  EXPECT_EQ(code, FirmwareUpload::Done) << message.toStdString();
  // More than one distinct message with this prefix shows that progress was reported during the
  // transfer, not only once.
  EXPECT_GT(seen.filter("Загрузка: ").size(), 1) << seen.join(", ").toStdString();
  EXPECT_NE(before, "3.1 3107");
  EXPECT_EQ(version(), "3.1 3107");
  // The old control is dropped before the daemon restarts, and a fresh one is made afterwards.
  // This checks that the new version survives the restart.
  control.reset();
  device.restartDaemon();
  control = device.newControl();
  EXPECT_EQ(version(), "3.1 3107");
}

TEST_F(FirmwareOverSerial, TheRegisterChecksAnImageSentByXmodemAsAnyOther) {
  const QString before = version();
  QByteArray corrupt = image(5000);
  // Flips the lowest bit of byte 4000 of the program, past the header and inside the 5000-byte
  // program.
  corrupt[firmware_image::HeaderSize + 4000] ^= 0x01;
  ASSERT_EQ(startUpdate(corrupt), result::Ok);
  const auto [code, message] = awaitEnd();
  EXPECT_EQ(code, FirmwareUpload::Failed);
  EXPECT_TRUE(message.startsWith(u"Образ прошивки не принят")) << message.toStdString();
  // After the rejection and a reboot the register must still report its old version.
  EXPECT_EQ(control->callMethod("RebootKKT"), result::Ok);
  EXPECT_EQ(version(), before);
}

TEST_F(FirmwareOverSerial, ACancelledUploadLeavesTheOldFirmware) {
  const QString before = version();
  // A 4 MiB image keeps the upload running long enough to cancel it in the middle.
  ASSERT_EQ(startUpdate(image(4 * 1024 * 1024)), result::Ok);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Waits for a progress message past 0%, so the cancel comes after the transfer has started.
  while (!status().second.startsWith(u"Загрузка: ") || status().second == u"Загрузка: 0%") {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << status().second.toStdString();
    QThread::msleep(5);
  }
  EXPECT_EQ(control->callMethod("CancelFirmwareUpdate"), result::Ok);
  const auto [code, message] = awaitEnd();
  EXPECT_EQ(code, FirmwareUpload::Cancelled) << message.toStdString();
  EXPECT_EQ(version(), before) << "the line answers frames again";
  EXPECT_EQ(control->callMethod("RebootKKT"), result::Ok);
  EXPECT_EQ(version(), before);
}

TEST_F(FirmwareOverSerial, OverTheLineTheRegisterTakesAnImageFromSx) {
  const QString sx = QStandardPaths::findExecutable(QStringLiteral("sx"));
  ASSERT_FALSE(sx.isEmpty()) << "sx is missing: run scripts/install-deps.sh (lrzsz)";
  const QString before = version();
  control->setProperty("BinaryConversion", 1);
  control->setProperty("TransferBytes", QStringLiteral("FE F3 1E 00 00 00"));
  ASSERT_EQ(control->callMethod("ExchangeBytes"), result::Ok);
  // The control disconnects before sx takes the line, so the two never use it at once.
  ASSERT_EQ(control->callMethod("Disconnect"), result::Ok);

  const auto line = serialPortPath(TestComNumber);
  ASSERT_TRUE(line);
  QProcess process;
  // Both of sx's standard streams are the serial device, so the XMODEM exchange runs in both
  // directions over that one line.
  process.setStandardInputFile(*line);
  process.setStandardOutputFile(*line);
  process.start(sx, {"-q", imageFile(image(3000))});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

  control->setProperty("TransferBytes", QStringLiteral("FE F2 1E 00 00 00"));
  ASSERT_EQ(control->callMethod("ExchangeBytes"), result::Ok);
  // The image sx sent does not run until the register is rebooted.
  EXPECT_EQ(version(), before);
  ASSERT_EQ(control->callMethod("RebootKKT"), result::Ok);
  EXPECT_EQ(version(), "3.1 3107");
}

}  // namespace
