/*
 * The options are parsed, the daemon is started, and its report and the ready line are printed.
 * The event loop then runs until SIGTERM or SIGINT quits it. A bad option or a failed start exits
 * before the loop.
 */
#include "ConsoleText.h"
#include "DaemonOptions.h"
#include "EmulatorDaemon.h"
#include "StopSignals.h"

#include <QCoreApplication>

#include <cstdio>

namespace {


}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const ParsedDaemonOptions parsed = parseDaemonOptions(application.arguments().mid(1));
  if (!parsed.options)
    return refuseOptions(QStringLiteral("ferox-emulator"), parsed.error, daemonUsage());

  StopSignals stopSignals;
  QObject::connect(&stopSignals, &StopSignals::stopRequested, &application,
                   &QCoreApplication::quit);
  EmulatorDaemon daemon(*parsed.options);
  QObject::connect(&daemon, &EmulatorDaemon::notice, &application,
                   [](const QString& text) { printText(stdout, text + u'\n'); });
  if (!daemon.start()) {
    printText(stderr, QStringLiteral("ferox-emulator: %1\n").arg(daemon.error()));
    return 1;
  }
  // The launcher's DaemonProcess takes this closing line as the sign that start succeeded.
  printText(stdout, daemon.report().join(u'\n') + QStringLiteral("\nГотово\n"));
  return application.exec();
}
