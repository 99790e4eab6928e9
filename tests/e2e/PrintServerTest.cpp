#include "CliProcess.h"
#include "RegisterUnderTest.h"
#include "ResultCodes.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

// The daemon as a print server: controls on other "computers" connect to it, share its
// register and lock its ports among themselves.
namespace {

// The COM port the clients print on, as the server knows it; nothing on this computer.
constexpr int ServerComNumber = 3;

// A control that reaches the register only through the server: its own connection is a
// serial port that does not exist here.
std::unique_ptr<FeroxControl> serverClient(const RegisterUnderTest& device) {
  auto control = device.newControl();
  // The TCP port is read before any setting changes and written back last, so the server is sought
  // on the port this device's controls already use.
  const DriverValue port = control->getProperty("TCPPort");
  control->setProperty("ConnectionType", 0);
  control->setProperty("ComNumber", ServerComNumber);
  control->setProperty("ComputerName", QStringLiteral("127.0.0.1"));
  control->setProperty("TCPPort", port);
  return control;
}

// Selects the receipt station before every print and returns PrintString's result code, 0 on
// success.
std::int32_t print(FeroxControl& control, const QString& line) {
  control.setProperty("UseReceiptRibbon", true);
  control.setProperty("StringForPrinting", line);
  return control.callMethod("PrintString");
}

TEST(PrintServer, TwoClientsPrintInTurnAndHonourEachOthersLock) {
  RegisterUnderTest device(Transport::Tcp);
  const auto first = serverClient(device);
  const auto second = serverClient(device);
  // Before ServerConnect the client prints only through its own absent serial port, which proves
  // that the later successful prints came through the server.
  ASSERT_EQ(first->callMethod("PrintString"), result::PortUnavailable) << "no serial port here";
  ASSERT_EQ(first->callMethod("ServerConnect"), 0);
  ASSERT_EQ(second->callMethod("ServerConnect"), 0);
  EXPECT_EQ(first->getProperty("Connected"), DriverValue(true));

  ASSERT_EQ(print(*first, QStringLiteral("ПЕРВЫЙ 1")), 0);
  ASSERT_EQ(print(*second, QStringLiteral("ВТОРОЙ 1")), 0);

  // While the first client holds the lock, the second can neither lock nor print. Its lines marked
  // ВНЕ ОЧЕРЕДИ must never reach the tape, which the final check confirms.
  ASSERT_EQ(first->callMethod("LockPort"), 0);
  EXPECT_EQ(second->callMethod("LockPort"), result::PortBusy);
  EXPECT_EQ(print(*second, QStringLiteral("ВТОРОЙ ВНЕ ОЧЕРЕДИ")), result::PortBusy);
  ASSERT_EQ(print(*first, QStringLiteral("ПЕРВЫЙ 2")), 0);
  EXPECT_EQ(second->callMethod("UnlockPort"), 0) << "releases nothing of another's";
  EXPECT_EQ(print(*second, QStringLiteral("ВТОРОЙ ВНЕ ОЧЕРЕДИ")), result::PortBusy);
  ASSERT_EQ(first->callMethod("UnlockPort"), 0);
  ASSERT_EQ(second->callMethod("LockPort"), 0);
  ASSERT_EQ(print(*second, QStringLiteral("ВТОРОЙ 2")), 0);
  EXPECT_EQ(print(*first, QStringLiteral("ПЕРВЫЙ ВНЕ ОЧЕРЕДИ")), result::PortBusy);

  // The first client is not the holder here, yet AdminUnlockPort clears the second client's lock
  // and lets the first print again.
  ASSERT_EQ(first->callMethod("AdminUnlockPort"), 0);
  EXPECT_EQ(print(*first, QStringLiteral("ПЕРВЫЙ 3")), 0) << "the administrator broke the lock";

  // The position of each expected line is collected in print order, and the loop below then
  // requires the positions to rise strictly. For example, ПЕРВЫЙ 1 must come before ВТОРОЙ 1.
  const QString tape = device.tape();
  QStringList order;
  for (const char* line : {"ПЕРВЫЙ 1", "ВТОРОЙ 1", "ПЕРВЫЙ 2", "ВТОРОЙ 2", "ПЕРВЫЙ 3"}) {
    EXPECT_TRUE(tape.contains(QString::fromUtf8(line))) << line;
    order << QString::number(tape.indexOf(QString::fromUtf8(line)));
  }
  for (int i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1].toInt(), order[i].toInt());
  EXPECT_FALSE(tape.contains(QStringLiteral("ВНЕ ОЧЕРЕДИ")));

  // Once disconnected, the control is back on its own serial settings, so printing fails again.
  ASSERT_EQ(first->callMethod("ServerDisconnect"), 0);
  EXPECT_EQ(first->callMethod("PrintString"), result::PortUnavailable) << "back on its own port";
}

// The connection to the server is the server's alone: choosing another port keeps it and
// the locks held through it, and what a lock request carried reaches the register too.
TEST(PrintServer, ChoosingAnotherPortKeepsTheConnectionAndItsLocks) {
  RegisterUnderTest device(Transport::Tcp);
  const auto first = serverClient(device);
  const auto second = serverClient(device);
  ASSERT_EQ(first->callMethod("ServerConnect"), 0);
  ASSERT_EQ(second->callMethod("ServerConnect"), 0);
  first->setProperty("UseReceiptRibbon", true);
  // A lock is taken on port 4 and then on port 3 over the same server connection. Switching
  // ComNumber back to 4 must keep both the connection and the lock on port 4.
  first->setProperty("ComNumber", 4);
  ASSERT_EQ(first->callMethod("LockPort"), 0);
  first->setProperty("ComNumber", ServerComNumber);
  ASSERT_EQ(first->callMethod("LockPort"), 0);
  first->setProperty("ComNumber", 4);
  second->setProperty("ComNumber", 4);
  EXPECT_EQ(second->callMethod("LockPort"), result::PortBusy) << "port 4 is still the first's";
  first->setProperty("StringForPrinting", QStringLiteral("НА ПОРТУ 4"));
  // Printing with ComNumber 4 still goes through the server and lands on this device's tape.
  EXPECT_EQ(first->callMethod("PrintString"), 0);
  EXPECT_TRUE(device.tape().contains(QStringLiteral("НА ПОРТУ 4")));
}

// A client that dies holding a lock takes the lock with it.
TEST(PrintServer, AClientThatDiesHoldingALockReleasesIt) {
  RegisterUnderTest device(Transport::Tcp);
  const auto survivor = serverClient(device);
  ASSERT_EQ(survivor->callMethod("ServerConnect"), 0);

  QProcess holder;
  // The holder is a separate CLI process that reads commands from standard input ("-"), so kill
  // ends its connection without any UnlockPort.
  holder.start(cliProgram(), {QStringLiteral("-")});
  ASSERT_TRUE(holder.waitForStarted());
  // The script repeats serverClient's settings, uses the survivor's TCP port, then connects and
  // takes the lock.
  const QByteArray script = QStringLiteral("set ConnectionType 0\nset ComNumber %1\n"
                                           "set ComputerName 127.0.0.1\nset TCPPort %2\n"
                                           "call ServerConnect\ncall LockPort\n")
                                .arg(ServerComNumber)
                                .arg(valueToInt(survivor->getProperty("TCPPort")))
                                .toUtf8();
  holder.write(script);
  QByteArray out;
  while (!out.contains("LockPort: 0") && holder.waitForReadyRead(10000)) out += holder.readAllStandardOutput();
  ASSERT_TRUE(out.contains("LockPort: 0")) << out.toStdString();
  EXPECT_EQ(survivor->callMethod("LockPort"), result::PortBusy);

  holder.kill();
  holder.waitForFinished();
  std::int32_t code = result::PortBusy;
  // The server notices the dead connection in its own time. LockPort is therefore retried every 50
  // ms for at most 100 attempts, about 5 seconds, and the loop stops at the first answer that is
  // not busy.
  for (int attempt = 0; attempt < 100 && code == result::PortBusy; ++attempt) {
    QThread::msleep(50);
    code = survivor->callMethod("LockPort");
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(print(*survivor, QStringLiteral("ПОСЛЕ УХОДА")), 0);
}

TEST(PrintServer, ConnectingNeedsAServerThatAnswers) {
  RegisterUnderTest device(Transport::Tcp);
  const auto client = serverClient(device);
  // An empty ComputerName is refused as a setting. With port 1 on loopback the connect must fail
  // with some negative code, and the control keeps its own port.
  client->setProperty("ComputerName", QString());
  EXPECT_EQ(client->callMethod("ServerConnect"), result::InvalidSetting);
  client->setProperty("ComputerName", QStringLiteral("127.0.0.1"));
  client->setProperty("TCPPort", 1);
  EXPECT_LT(client->callMethod("ServerConnect"), 0);
  EXPECT_EQ(client->callMethod("PrintString"), result::PortUnavailable) << "still on its own port";
}

}  // namespace
