#include "FeroxPaths.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "PaymentService.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TfmMain.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <cstdio>

// Shows the main window on the embedded virtual register with the simulated payment
// service, creates a payment and a status query on the "Tillo" page and saves a picture:
//   xvfb-run -s "-screen 0 1280x800x24" probex_payments_preview FOLDER
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: probex_payments_preview FOLDER\n");
    return 2;
  }
  const IsolatedProfile registerProfile;
  PaymentService service;
  const auto port = service.listen(QHostAddress::LocalHost, 0);
  if (!port) return 1;
  QSettings settings(feroxSettingsFile(), QSettings::IniFormat);
  settings.setValue("Tillo/ServerAddress", QStringLiteral("http://127.0.0.1:%1").arg(*port));
  settings.sync();
  const ProbexPaths paths(registerProfile.path(QStringLiteral("probex")));
  // Group 12, by its place among the twelve groups.
  paths.openSettings()->setValue(QStringLiteral("PageIndex"), 11);
  installFeroxControl();

  TfmMain window(probexPages(), paths);
  ProbexDialogs dialogs(window, paths);
  window.show();
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  QTimer::singleShot(500, &window, [&] {
    auto* page = window.findChild<QWidget*>(QStringLiteral("fmTillo"));
    if (!page) return QApplication::exit(1);
    for (const char* button : {"btnCreatePayData", "btnGetPayStatus"})
      if (auto* click = page->findChild<QPushButton*>(QLatin1String(button))) click->click();
    QApplication::processEvents();
    QApplication::exit(window.grab().save(folder.filePath(QStringLiteral("fmTillo.png"))) ? 0 : 1);
  });
  return QApplication::exec();
}
