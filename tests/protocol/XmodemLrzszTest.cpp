/*
 * Runs the XMODEM receiver and sender against the sx and rx programs over their standard input and
 * output. ProcessPort adapts a QProcess to the byte-port interface the protocol code uses. Each
 * test checks the transferred bytes, which come out padded with 0x1A to whole 128-byte blocks.
 */
#include "BytePort.h"
#include "XmodemReceiver.h"
#include "XmodemSender.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Our sender and receiver against lrzsz's sx and rx, a peer written by others.
namespace {

using namespace std::chrono_literals;

QByteArray transferSample(qsizetype size) {
  QByteArray bytes;
  // Fixed, repeatable bytes, so the received copy can be compared exactly.
  for (qsizetype i = 0; i < size; ++i) bytes.append(char((i * 31 + 5) & 0xFF));
  return bytes;
}

// The peer's standard input and output as a byte line.
class ProcessPort : public BytePort {
 public:
  explicit ProcessPort(QProcess& process) : process_(process) {}

  bool write(QByteArrayView bytes) override {
    process_.write(bytes.data(), bytes.size());
    // A write counts as done if it was flushed within five seconds or if nothing is left queued.
    return process_.waitForBytesWritten(5000) || process_.bytesToWrite() == 0;
  }
  std::optional<std::uint8_t> read(std::chrono::milliseconds timeout) override {
    // Waits only when nothing is buffered here or pending from the process. A timeout returns
    // nullopt, which the callers treat as a silent period.
    if (buffer_.isEmpty() && process_.bytesAvailable() == 0 &&
        !process_.waitForReadyRead(int(timeout.count())))
      return std::nullopt;
    // All output that has arrived is kept, and one byte is handed out per call.
    buffer_ += process_.readAllStandardOutput();
    if (buffer_.isEmpty()) return std::nullopt;
    const auto byte = std::uint8_t(buffer_[0]);
    buffer_.remove(0, 1);
    return byte;
  }

 private:
  QProcess& process_;
  QByteArray buffer_;
};

::testing::AssertionResult startPeer(QProcess& process, const char* name,
                                     const QStringList& arguments) {
  const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
  if (path.isEmpty())
    return ::testing::AssertionFailure() << name << " is missing: run scripts/install-deps.sh";
  process.start(path, arguments);
  if (!process.waitForStarted()) return ::testing::AssertionFailure() << name << " did not start";
  return ::testing::AssertionSuccess();
}

TEST(XmodemWithLrzsz, OurReceiverTakesAFileFromSx) {
  QTemporaryDir dir;
  const QString path = dir.filePath("image.bin");
  const QByteArray data = transferSample(3000);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
  file.close();

  QProcess process;
  ASSERT_TRUE(startPeer(process, "sx", {"-q", path}));
  ProcessPort port(process);
  xmodem::Receiver receiver({1 << 20});
  // Each byte from sx goes to feed, and each 300 ms without one goes to silence. Any reply bytes
  // are written back to sx.
  while (!receiver.finished()) {
    const auto byte = port.read(300ms);
    const QByteArray reply = byte ? receiver.feed(QByteArray(1, char(*byte))) : receiver.silence();
    if (!reply.isEmpty()) {
      ASSERT_TRUE(port.write(reply));
    }
  }
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_EQ(receiver.state(), xmodem::Receiver::State::Done) << receiver.error().toStdString();
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  // 3000 bytes fill 24 blocks of 128, which is 3072 bytes, so 72 padding bytes follow the data.
  EXPECT_EQ(receiver.data(), data + QByteArray(24 * 128 - 3000, '\x1A'));
}

TEST(XmodemWithLrzsz, RxTakesAFileFromOurSender) {
  QTemporaryDir dir;
  const QString path = dir.filePath("received.bin");
  const QByteArray data = transferSample(2000);

  QProcess process;
  // rx writes only below its working folder.
  process.setWorkingDirectory(dir.path());
  ASSERT_TRUE(startPeer(process, "rx", {"-c", "-q", "received.bin"}));
  ProcessPort port(process);
  std::atomic<bool> cancel = false;
  qsizetype acknowledged = 0;
  const auto outcome =
      xmodem::send(port, data, cancel, [&](qsizetype n) { acknowledged = n; }, {20s, 10s, 10});
  EXPECT_EQ(outcome.kind, xmodem::SendOutcome::Sent) << outcome.message.toStdString();
  EXPECT_EQ(acknowledged, data.size());
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  QFile received(path);
  ASSERT_TRUE(received.open(QIODevice::ReadOnly));
  // 2000 bytes take 16 blocks, which is 2048 bytes, so 48 padding bytes end the file.
  EXPECT_EQ(received.readAll(), data + QByteArray(16 * 128 - 2000, '\x1A'));
}

}  // namespace
