#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TDriver.h"
#include "TfmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <cstdio>

// Shows the main window on the embedded virtual register, in a clean profile, with the
// receipt page open after a sale, and saves a picture of it:
//   xvfb-run -s "-screen 0 1280x800x24" probex_receipt_preview FILE.png [WIDTH HEIGHT]
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: probex_receipt_preview FILE.png [WIDTH HEIGHT]\n");
    return 2;
  }
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/probex/icon.png")));
  const IsolatedProfile registerProfile;
  const ProbexPaths paths(registerProfile.path(QStringLiteral("probex")));
  // The receipt group, 04, by its place among the twelve groups.
  paths.openSettings()->setValue(QStringLiteral("PageIndex"), 3);
  installFeroxControl();

  TfmMain window(probexPages(), paths);
  ProbexDialogs dialogs(window, paths);
  if (argc == 4)
    window.resize(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
  window.show();
  // The shift is opened where an engineer would open it, on the reports page.
  Driver().GetShortECRStatus();
  Driver().OpenSession();
  QTimer::singleShot(500, &window, [&] {
    window.findChild<QLineEdit*>(QStringLiteral("edtPrice"))->setText(QStringLiteral("12,50"));
    window.findChild<QLineEdit*>(QStringLiteral("edtQuantity"))->setText(QStringLiteral("2"));
    window.findChild<QPushButton*>(QStringLiteral("btnSale"))->click();
  });
  QTimer::singleShot(1000, &window, [&] {
    const bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
