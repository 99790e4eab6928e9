/*
 * Tests firmware images and how they are uploaded. encode and decode are checked on a round trip
 * and against damaged bytes. FirmwareTest sends an image in numbered raw blocks followed by a
 * closing command, and reads the running version from GetECRStatus. A further test stages a serial
 * XMODEM reception directly on the device. An accepted image runs only after RebootKKT and
 * survives restart(), while a refused image leaves the factory version running.
 */
#include "Firmware.h"
#include "FirmwareImage.h"
#include "RegisterFixture.h"
#include "RegisterSession.h"
#include "ResultCodes.h"
#include "VirtualRegister.h"

#include <QtEndian>

namespace {

using P = PropertyId;

FirmwareImage sampleImage() {
  QByteArray program(1000, Qt::Uninitialized);
  // The bytes follow i*13+1 truncated to char, so the program is not uniform: positions 0, 1 and 2
  // hold 1, 14 and 27.
  for (qsizetype i = 0; i < program.size(); ++i) program[i] = char(i * 13 + 1);
  return {QStringLiteral("1.5"), 1503, QDate(2026, 11, 30), program};
}

TEST(FirmwareImageFormat, ReadsBackWhatItWroteAndRefusesEveryDamage) {
  const QByteArray good = firmware_image::encode(sampleImage());
  const auto decoded = firmware_image::decode(good);
  ASSERT_TRUE(std::holds_alternative<FirmwareImage>(decoded));
  const auto& image = std::get<FirmwareImage>(decoded);
  EXPECT_EQ(image.version, "1.5");
  EXPECT_EQ(image.build, 1503);
  EXPECT_EQ(image.date, QDate(2026, 11, 30));
  EXPECT_EQ(image.program, sampleImage().program);

  struct Damage {
    const char* what;
    std::function<void(QByteArray&)> apply;
  };
  // Each damage is applied to a fresh copy of the good bytes, and decode must return an error text
  // instead of an image for every one.
  const Damage damages[] = {
      {"empty", [](QByteArray& b) { b.clear(); }},
      {"header cut", [](QByteArray& b) { b.truncate(firmware_image::HeaderSize - 1); }},
      {"magic", [](QByteArray& b) { b[0] = 'X'; }},
      {"header format", [](QByteArray& b) { b[4] = 2; }},
      {"version empty", [](QByteArray& b) { b[6] = 0; }},
      {"version not text", [](QByteArray& b) { b[7] = '\x01'; }},
      {"month 13", [](QByteArray& b) { b[20] = 13; }},
      {"build 2^31", [](QByteArray& b) { b[17] = char(0x80); }},
      {"program cut", [](QByteArray& b) { b.chop(1); }},
      {"program longer", [](QByteArray& b) { b.append('x'); }},
      {"a program byte", [](QByteArray& b) { b[firmware_image::HeaderSize + 500] ^= 1; }},
      {"checksum", [](QByteArray& b) { b[30] ^= 1; }},
      {"size zero", [](QByteArray& b) { qToLittleEndian<quint32>(0, b.data() + 22); }},
  };
  for (const Damage& damage : damages) {
    QByteArray bytes = good;
    damage.apply(bytes);
    EXPECT_TRUE(std::holds_alternative<QString>(firmware_image::decode(bytes))) << damage.what;
  }
}

class FirmwareTest : public RegisterTest {
 protected:
  // The image in raw blocks with the administrator's password, then the closing command.
  std::int32_t upload(const QByteArray& image) {
    // The image is cut into MaxBlockSize pieces, the last possibly shorter, and they are numbered
    // from 0 with the number in two bytes, low byte first. The first refused block ends the upload
    // with its code, and the closing command is sent only when every block was accepted.
    int number = 0;
    for (qsizetype at = 0; at < image.size(); at += firmware::MaxBlockSize, ++number) {
      QByteArray command = QByteArray::fromHex("FEF11E000000");
      command.append(char(number & 0xFF)).append(char(number >> 8));
      command.append(image.mid(at, firmware::MaxBlockSize));
      if (const std::int32_t refused = raw(command).result) return refused;
    }
    return raw(QByteArray::fromHex("FEF21E000000")).result;
  }
  QString runningVersion() {
    EXPECT_EQ(result("GetECRStatus", {{P::Password, std::int32_t(30)}}), 0);
    return QStringLiteral("%1 %2 %3")
        .arg(caller.ECRSoftVersion())
        .arg(caller.ECRBuild())
        .arg(caller.ECRSoftDate().date().toString(Qt::ISODate));
  }
};

TEST_F(FirmwareTest, AnUploadedImageRunsAfterTheRestartAndACorruptOneIsRefused) {
  const QString factory = runningVersion();
  const QByteArray image = firmware_image::encode(sampleImage());
  QByteArray corrupt = image;
  // A single flipped bit in the program part must be caught, and after RebootKKT the factory
  // version still runs.
  corrupt[firmware_image::HeaderSize + 10] ^= 0x40;
  EXPECT_EQ(upload(corrupt), result::InvalidParameters);
  ASSERT_EQ(result("RebootKKT", asAdmin()), 0);
  EXPECT_EQ(runningVersion(), factory) << "a corrupt image changes nothing";

  ASSERT_EQ(upload(image), 0);
  EXPECT_EQ(runningVersion(), factory) << "the image waits for the restart";
  ASSERT_EQ(result("RebootKKT", asAdmin()), 0);
  EXPECT_EQ(runningVersion(), "1.5 1503 2026-11-30");
  restart();
  EXPECT_EQ(runningVersion(), "1.5 1503 2026-11-30") << "kept across a restart of the program";
  // Closing again with no new blocks is refused, so a finished upload cannot be applied twice.
  EXPECT_EQ(raw(QByteArray::fromHex("FEF21E000000")).result, result::InvalidParameters)
      << "nothing was uploaded since";
}

TEST_F(FirmwareTest, BlocksOutOfTurnAreRefused) {
  const QByteArray block(firmware::MaxBlockSize, 'a');
  // send builds the same block command as upload, but with an adjustable password byte followed by
  // three zero bytes.
  const auto send = [&](int number, const QByteArray& data, std::int32_t password = 30) {
    QByteArray command = QByteArray::fromHex("FEF1");
    command.append(char(password)).append(QByteArray(3, '\0'));
    command.append(char(number & 0xFF)).append(char(number >> 8)).append(data);
    return raw(command).result;
  };
  // Block numbers must start at 0 and go up by one. Nothing may follow a block shorter than
  // MaxBlockSize, and a block longer than MaxBlockSize is refused even as number 0.
  EXPECT_EQ(send(1, block), result::InvalidParameters) << "no upload started";
  ASSERT_EQ(send(0, block), 0);
  EXPECT_EQ(send(0, block, 1), result::WrongPassword);
  EXPECT_EQ(send(2, block), result::InvalidParameters) << "a gap";
  ASSERT_EQ(send(1, block.left(10)), 0);
  EXPECT_EQ(send(2, block), result::InvalidParameters) << "after a short block";
  EXPECT_EQ(send(0, QByteArray(firmware::MaxBlockSize + 1, 'a')), result::InvalidParameters);
}

// The serial line's XMODEM reception hands the register the image with its last block
// padded; the register checks it as it checks an image sent in blocks.
TEST_F(FirmwareTest, AnImageReceivedByXmodemIsCheckedAsOneSentInBlocks) {
  const QByteArray arm = QByteArray::fromHex("FEF31E000000");
  // Arming is refused over the default link and leaves nothing to take. Over the serial interface
  // it checks the password, and once accepted, takeXmodemUpload reports it exactly once.
  EXPECT_EQ(raw(arm).result, result::NotSupported) << "no XMODEM over TCP";
  EXPECT_FALSE(device->takeXmodemUpload());
  EXPECT_EQ(
      device->exchangeBytes(QByteArray::fromHex("FEF301000000"), link_interface::Serial)->result,
      result::WrongPassword);
  ASSERT_EQ(device->exchangeBytes(arm, link_interface::Serial)->result, result::Ok);
  EXPECT_TRUE(device->takeXmodemUpload());
  EXPECT_FALSE(device->takeXmodemUpload()) << "taken once";

  const QString factory = runningVersion();
  const QByteArray image = firmware_image::encode(sampleImage());
  // Padding fills up to the next 128-byte boundary with SUB bytes. If the image were already a
  // multiple of 128, this would still add a full 128 bytes.
  const QByteArray padding(128 - image.size() % 128, '\x1A');
  struct Case {
    const char* what;
    QByteArray received;
  };
  QByteArray corrupt = image + padding;
  corrupt[firmware_image::HeaderSize + 7] ^= 0x02;
  const Case refused[] = {
      {"a damaged program", corrupt},
      {"more than padding after the image", image + padding + QByteArray(128, '\x1A')},
      {"padding that is not SUB", image + QByteArray(padding.size(), '\0')},
  };
  // Each faulty reception is staged without complaint; only the closing command finds the fault
  // and refuses it.
  for (const Case& c : refused) {
    ASSERT_EQ(device->stageXmodemImage(c.received), result::Ok) << c.what;
    EXPECT_EQ(raw(QByteArray::fromHex("FEF21E000000")).result, result::InvalidParameters) << c.what;
  }
  ASSERT_EQ(result("RebootKKT", asAdmin()), 0);
  EXPECT_EQ(runningVersion(), factory);

  ASSERT_EQ(device->stageXmodemImage(image + padding), result::Ok);
  ASSERT_EQ(raw(QByteArray::fromHex("FEF21E000000")).result, result::Ok);
  ASSERT_EQ(result("RebootKKT", asAdmin()), 0);
  EXPECT_EQ(runningVersion(), "1.5 1503 2026-11-30");
}

}  // namespace
