/*
 * Tests, over a pseudo-terminal register, that the daemon's TCP address and port follow the
 * register's network tables. The serial control "line" reads and writes the table fields.
 * statusOverTcp opens a new TCP control to probe a port, and reboot asks the register to restart
 * so the written tables take effect. waitFor polls while processing Qt events, because the daemon
 * moves some time after the reboot.
 */
#include "RegisterUnderTest.h"
#include "ResultCodes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>

#include <functional>
#include <thread>

#include <gtest/gtest.h>

// The daemon listens where the register's network tables say: it writes its address and
// port there at start, and after a restart moves to the address and port written, or to
// the one DHCP gives.
namespace {

// Always reads row 1. A failed read is recorded with EXPECT, so the test goes on and gets whatever
// ValueOfFieldInteger holds.
std::int32_t readField(FeroxControl& control, int table, int field) {
  control.setProperty("TableNumber", table);
  control.setProperty("RowNumber", 1);
  control.setProperty("FieldNumber", field);
  EXPECT_EQ(control.callMethod("ReadTable"), result::Ok) << table << "." << field;
  return valueToInt(control.getProperty("ValueOfFieldInteger"));
}

void writeField(FeroxControl& control, int table, int field, std::int32_t value) {
  control.setProperty("TableNumber", table);
  control.setProperty("RowNumber", 1);
  control.setProperty("FieldNumber", field);
  control.setProperty("ValueOfFieldInteger", value);
  // ASSERT inside a void helper returns from the helper only. The test continues, already marked
  // failed.
  ASSERT_EQ(control.callMethod("WriteTable"), result::Ok) << table << "." << field;
}

// Polls every 100 ms and processes events between polls. Returns true as soon as the condition
// holds, even on the first check. Returns false once more than the given milliseconds have passed.
bool waitFor(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer waited;
  waited.start();
  while (!condition()) {
    if (waited.elapsed() > milliseconds) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QCoreApplication::processEvents();
  }
  return true;
}

quint16 freePort() {
  // Listening on port 0 lets the system pick a free port. The probe closes it when it goes out of
  // scope, before the caller uses the number.
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  return probe.serverPort();
}

class DaemonNetwork : public ::testing::Test {
 protected:
  // A control over TCP to the daemon's host at this port: the status, or the link's code.
  std::int32_t statusOverTcp(int port) {
    // Each probe uses a new control with a 1000 ms connection timeout, so a port nobody listens on
    // fails quickly. The control is disconnected after the call.
    const auto control = device.newControlOver(Transport::Tcp);
    control->setProperty("TCPPort", port);
    control->setProperty("TCPConnectionTimeout", 1000);
    const std::int32_t code = control->callMethod("GetECRStatus");
    control->callMethod("Disconnect");
    return code;
  }
  bool reachableOn(int port) {
    return waitFor([&] { return statusOverTcp(port) == result::Ok; }, 5000);
  }
  void reboot() {
    ASSERT_EQ(line->callMethod("RebootKKT"), result::Ok);
    // Disconnect after the reboot, so the line's next call connects afresh.
    line->callMethod("Disconnect");
  }

  RegisterUnderTest device{Transport::PseudoTerminal};
  // device is declared before line, so it is built first, as the lambda needs. The control's
  // Password is 30 for every call on the line.
  std::unique_ptr<FeroxControl> line = [this] {
    auto control = device.newControl();
    control->setProperty("Password", 30);
    return control;
  }();
};

TEST_F(DaemonNetwork, TheTablesHoldWhereTheDaemonListensFromTheStart) {
  // The port field of table 21 and the address in fields 3 to 6 of table 16 must match the daemon
  // from its start. Field 2 of table 16 reads 10, the same value DHCPState=10 gives below.
  EXPECT_EQ(readField(*line, 21, 4), device.daemon().tcp().port);
  const int octets[] = {127, 0, 0, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(readField(*line, 16, 3 + i), octets[i]);
  EXPECT_EQ(readField(*line, 16, 2), 10);
}

TEST_F(DaemonNetwork, ARestartMovesTheRegisterToTheStaticAddressAndPortWritten) {
  const int oldPort = device.daemon().tcp().port;
  const quint16 newPort = freePort();
  writeField(*line, 16, 1, 1);
  const int octets[] = {127, 0, 0, 1};
  for (int i = 0; i < 4; ++i) writeField(*line, 16, 3 + i, octets[i]);
  writeField(*line, 21, 4, newPort);
  EXPECT_EQ(statusOverTcp(oldPort), result::Ok) << "nothing moves before the restart";
  reboot();
  EXPECT_TRUE(reachableOn(newPort)) << device.daemon().output().toStdString();
  EXPECT_NE(statusOverTcp(oldPort), result::Ok);
  const QString notice = QStringLiteral("ККТ перезагружена, TCP: 127.0.0.1:%1").arg(newPort);
  QString output;
  // The assignment inside the condition keeps the last output read, so a failure shows it.
  EXPECT_TRUE(waitFor([&] { return (output = device.daemon().output()).contains(notice); }, 5000))
      << output.toStdString();
}

TEST_F(DaemonNetwork, WithDhcpTheRegisterIsOnTheNetworkOnlyWhenItGetsAnAddress) {
  const int port = device.daemon().tcp().port;
  // DHCPState=3 takes the register off the network after the reboot: the old port stops answering
  // and field 2 reads 3. DHCPState=10 brings the same port back, and field 2 reads 10.
  device.writeSettings("[Network]\nDHCPState=3\n");
  reboot();
  EXPECT_TRUE(waitFor([&] { return statusOverTcp(port) != result::Ok; }, 5000));
  EXPECT_EQ(readField(*line, 16, 2), 3);

  device.writeSettings("[Network]\nDHCPState=10\n");
  reboot();
  EXPECT_TRUE(reachableOn(port)) << device.daemon().output().toStdString();
  EXPECT_EQ(readField(*line, 16, 2), 10);
}

}  // namespace
