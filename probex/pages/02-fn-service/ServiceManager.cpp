/*
 * Tells whether a systemd unit is installed and running by asking systemd's manager over D-Bus for
 * the unit and reading its load and active states. ServiceGetStatus first hands the question to a
 * replaceable hook, and the two yes-or-no helpers are built on it. The hook lives in one
 * function-local static shared by every caller.
 */
#include "ServiceManager.h"

#include "PageTexts.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace {

const QString Systemd = QStringLiteral("org.freedesktop.systemd1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/systemd1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.systemd1.Manager");
const QString UnitInterface = QStringLiteral("org.freedesktop.systemd1.Unit");

// A function-local static is built on first use, so it exists before any caller in another file
// can reach it.
ServiceQueryHook& queryHook() {
  static ServiceQueryHook hook;
  return hook;
}

}  // namespace

// LoadUnit finds a unit whether it runs or not; a unit with no file behind it loads as
// "not-found".
ServiceState ServiceGetStatusOn(const QDBusConnection& bus, const QString& unit) {
  if (!bus.isConnected()) return ServiceState::NotInstalled;
  QDBusInterface manager(Systemd, ManagerPath, ManagerInterface, bus);
  if (!manager.isValid()) return ServiceState::NotInstalled;
  const QDBusReply<QDBusObjectPath> path = manager.call(QStringLiteral("LoadUnit"), unit);
  if (!path.isValid()) return ServiceState::NotInstalled;
  QDBusInterface unitObject(Systemd, path.value().path(), UnitInterface, bus);
  // LoadUnit has already answered with a path here, so an object that cannot be reached reads as
  // stopped rather than missing.
  if (!unitObject.isValid()) return ServiceState::Stopped;
  const QString loadState = unitObject.property("LoadState").toString();
  if (loadState == u"not-found" || loadState.isEmpty()) return ServiceState::NotInstalled;
  // Only "active" counts as running; states such as "activating" or "failed" read as stopped.
  return unitObject.property("ActiveState").toString() == u"active" ? ServiceState::Running
                                                                    : ServiceState::Stopped;
}

ServiceState ServiceGetStatus(const QString& unit) {
  if (queryHook()) return queryHook()(unit);
  return ServiceGetStatusOn(QDBusConnection::systemBus(), unit);
}

bool ServiceInstalled(const QString& unit) {
  return ServiceGetStatus(unit) != ServiceState::NotInstalled;
}

bool ServiceRunning(const QString& unit) { return ServiceGetStatus(unit) == ServiceState::Running; }

QString ServiceStateText(ServiceState state) {
  switch (state) {
    case ServiceState::NotInstalled:
      return PageTexts::translate(QStringLiteral("Служба не установлена"));
    case ServiceState::Running:
      return PageTexts::translate(QStringLiteral("Служба запущена"));
    case ServiceState::Stopped:
      break;
  }
  return PageTexts::translate(QStringLiteral("Служба остановлена"));
}

ServiceQueryHook setServiceQueryHook(ServiceQueryHook hook) {
  // The old hook is returned so a test can put it back when done.
  return std::exchange(queryHook(), std::move(hook));
}
