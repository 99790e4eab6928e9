#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QMap>
#include <QObject>
#include <QString>

// A stand-in for the system's service manager on a private bus: the units it knows, each
// with its load and active state, answered through the same names, paths and interfaces.
class FakeUnit : public QObject {
  Q_OBJECT

 public:
  FakeUnit(QString loadState, QString activeState, QObject* parent)
      : QObject(parent), FLoadState(std::move(loadState)), FActiveState(std::move(activeState)) {}
  QString loadState() const { return FLoadState; }
  QString activeState() const { return FActiveState; }

 private:
  QString FLoadState;
  QString FActiveState;
};

class FakeUnitAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.systemd1.Unit")
  Q_PROPERTY(QString LoadState READ LoadState)
  Q_PROPERTY(QString ActiveState READ ActiveState)

 public:
  explicit FakeUnitAdaptor(FakeUnit* unit) : QDBusAbstractAdaptor(unit), FUnit(unit) {}
  QString LoadState() const { return FUnit->loadState(); }
  QString ActiveState() const { return FUnit->activeState(); }

 private:
  FakeUnit* FUnit;
};

class FakeManager : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  // unit name → object path; a name not in the map loads as "not-found" like systemd's.
  QMap<QString, QString> paths;
};

class FakeManagerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.systemd1.Manager")

 public:
  explicit FakeManagerAdaptor(FakeManager* manager)
      : QDBusAbstractAdaptor(manager), FManager(manager) {}

 public slots:
  QDBusObjectPath LoadUnit(const QString& name) {
    return QDBusObjectPath(
        FManager->paths.value(name, QStringLiteral("/org/freedesktop/systemd1/unit/missing")));
  }

 private:
  FakeManager* FManager;
};
