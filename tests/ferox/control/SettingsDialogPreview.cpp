#include "IsolatedProfile.h"
#include "PropertyBag.h"
#include "SettingsDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

// Shows the control's settings dialog on its page for the embedded virtual register, in a
// clean profile, and saves a picture of it; with "network", a register that sends its
// documents to a network OFD at a port where none listens:
//   xvfb-run -s "-screen 0 1366x768x24" ferox_settings_preview FILE.png [network]
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const bool network = argc == 3 && QByteArray(argv[2]) == "network";
  if (argc != 2 && !network) {
    std::fprintf(stderr, "usage: ferox_settings_preview FILE.png [network]\n");
    return 2;
  }
  const IsolatedProfile profile;
  if (network) {
    QDir().mkpath(profile.stateDir());
    QFile ini(QDir(profile.stateDir()).filePath(QStringLiteral("register.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[OFD]\nMode=network\n") < 0) return 1;
  }
  PropertyBag properties;
  properties.setConnectionType(100);
  properties.setPassword(30);
  properties.setTimeout(3000);
  FeroxSettingsDialog dialog(properties);
  dialog.show();
  auto* pages = dialog.findChild<QTabWidget*>();
  pages->setCurrentIndex(pages->count() - 1);
  QTimer::singleShot(network ? 2500 : 500, &dialog, [&] {
    const bool saved = dialog.grab().save(QString::fromLocal8Bit(argv[1]));
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
