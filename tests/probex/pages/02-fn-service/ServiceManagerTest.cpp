/*
 * Checks ServiceGetStatusOn against a private D-Bus daemon on which a fake systemd manager is
 * published under org.freedesktop.systemd1. SetUp starts the daemon, reads its address, registers
 * the manager and one object per unit on a provider connection, then moves the manager to its own
 * thread so it can answer while the test blocks on the query over a separate client connection.
 * TearDown undoes this in reverse: connections closed, the fake deleted on its thread, the thread
 * stopped and the daemon killed.
 */
#include "FakeServiceManager.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A private message bus with a fake service manager on it, served on a thread of its own
// so that the query's blocking calls are answered.
class ServiceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString daemonPath = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemonPath.isEmpty())
      GTEST_SKIP() << "no dbus-daemon (scripts/install-deps.sh installs it)";
    daemon.start(daemonPath, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                              QStringLiteral("--print-address")});
    ASSERT_TRUE(daemon.waitForStarted(5000));
    ASSERT_TRUE(daemon.waitForReadyRead(5000));
    // With --print-address the daemon's first output line is the bus address both connections use.
    address = QString::fromLatin1(daemon.readLine()).trimmed();
    ASSERT_FALSE(address.isEmpty());

    thread.start();
    manager = new FakeManager;
    new FakeManagerAdaptor(manager);
    addUnit(QStringLiteral("running.service"), QStringLiteral("loaded"), QStringLiteral("active"));
    addUnit(QStringLiteral("stopped.service"), QStringLiteral("loaded"),
            QStringLiteral("inactive"));
    // "missing" gets a unit object but, unlike the others, no entry in the manager's paths.
    addUnit(QStringLiteral("missing"), QStringLiteral("not-found"), QStringLiteral("inactive"));
    QDBusConnection provider =
        QDBusConnection::connectToBus(address, QStringLiteral("fake-manager"));
    ASSERT_TRUE(provider.isConnected());
    ASSERT_TRUE(provider.registerService(QStringLiteral("org.freedesktop.systemd1")));
    ASSERT_TRUE(provider.registerObject(QStringLiteral("/org/freedesktop/systemd1"), manager,
                                        QDBusConnection::ExportAdaptors));
    for (auto it = units.begin(); it != units.end(); ++it)
      ASSERT_TRUE(provider.registerObject(it.key(), it.value(), QDBusConnection::ExportAdaptors));
    // Calls reach the objects on their thread, which answers while the test blocks.
    manager->moveToThread(&thread);
  }
  // The manager is deleted on the thread it was moved to, and the blocking connection makes
  // TearDown wait for that before the thread quits.
  void TearDown() override {
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-manager"));
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    // The fake goes on its own thread, where its objects live.
    if (manager)
      QMetaObject::invokeMethod(
          manager, [this] { delete manager; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    daemon.kill();
    daemon.waitForFinished(5000);
  }
  void addUnit(const QString& name, const QString& loadState, const QString& activeState) {
    // Dots become underscores: "running.service" is served at
    // /org/freedesktop/systemd1/unit/running_service.
    const QString path = QStringLiteral("/org/freedesktop/systemd1/unit/") +
                         QString(name).replace(QLatin1Char('.'), QLatin1Char('_'));
    auto* unit = new FakeUnit(loadState, activeState, manager);
    new FakeUnitAdaptor(unit);
    units.insert(path, unit);
    if (name != u"missing") manager->paths.insert(name, path);
  }

  QProcess daemon;
  QString address;
  QThread thread;
  FakeManager* manager = nullptr;
  QMap<QString, FakeUnit*> units;
};

TEST_F(ServiceManagerTest, TheManagerTellsInstalledRunningAndStoppedUnits) {
  const QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("client"));
  ASSERT_TRUE(client.isConnected());
  const struct {
    const char* unit;
    ServiceState state;
  } cases[] = {
      {"running.service", ServiceState::Running},
      {"stopped.service", ServiceState::Stopped},
      {"other.service", ServiceState::NotInstalled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    // other.service has no path at the manager, so it must report NotInstalled.
    EXPECT_EQ(ServiceGetStatusOn(client, QString::fromLatin1(c.unit)), c.state);
  }
}

TEST_F(ServiceManagerTest, ABusWithoutAServiceManagerHasNothingInstalled) {
  // Dropping the provider connection takes the manager's name off the bus, so the query finds no
  // manager at all.
  QDBusConnection::disconnectFromBus(QStringLiteral("fake-manager"));
  const QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("client"));
  EXPECT_EQ(ServiceGetStatusOn(client, QStringLiteral("running.service")),
            ServiceState::NotInstalled);
}

}  // namespace
