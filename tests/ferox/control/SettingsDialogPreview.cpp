#include "IsolatedProfile.h"
#include "PropertyBag.h"
#include "SettingsDialog.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

// Shows the control's settings dialog on its page for the embedded virtual register, in a
// clean profile, and saves a picture of it:
//   xvfb-run -s "-screen 0 1366x768x24" ferox_settings_preview FILE.png
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: ferox_settings_preview FILE.png\n");
    return 2;
  }
  const IsolatedProfile profile;
  PropertyBag properties;
  properties.setConnectionType(100);
  properties.setPassword(30);
  properties.setTimeout(3000);
  FeroxSettingsDialog dialog(properties);
  dialog.show();
  auto* pages = dialog.findChild<QTabWidget*>();
  pages->setCurrentIndex(pages->count() - 1);
  QTimer::singleShot(500, &dialog, [&] {
    const bool saved = dialog.grab().save(QString::fromLocal8Bit(argv[1]));
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
