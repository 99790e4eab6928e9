#pragma once

#include <QString>

class QDBusConnection;

#include <functional>

// Whether a local service the exchange with the OFD goes through is installed and runs.
// On this system services are systemd units, asked about over the system bus; a missing
// bus or manager, or a unit systemd does not know, reads as not installed, and a unit
// whose state cannot be read as stopped. The query never fails visibly.
enum class ServiceState { NotInstalled, Stopped, Running };

ServiceState ServiceGetStatus(const QString& unit);
// The same question put to the service manager on the given bus.
ServiceState ServiceGetStatusOn(const QDBusConnection& bus, const QString& unit);
bool ServiceInstalled(const QString& unit);
bool ServiceRunning(const QString& unit);

// The text shown for the state: "Служба не установлена", "Служба запущена" or "Служба
// остановлена".
QString ServiceStateText(ServiceState state);

// Tests answer the query themselves; an empty hook asks systemd again. Returns the hook
// installed before.
using ServiceQueryHook = std::function<ServiceState(const QString& unit)>;
ServiceQueryHook setServiceQueryHook(ServiceQueryHook hook);
