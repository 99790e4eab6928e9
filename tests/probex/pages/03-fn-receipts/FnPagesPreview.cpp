#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TfmMain.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

// Shows the main window on the embedded virtual register, in a clean profile, with the
// group of fiscal storage receipt pages open, and saves a picture of each of its pages:
//   xvfb-run -s "-screen 0 1280x800x24" probex_fn_pages_preview FOLDER [WIDTH HEIGHT]
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: probex_fn_pages_preview FOLDER [WIDTH HEIGHT]\n");
    return 2;
  }
  const IsolatedProfile registerProfile;
  const ProbexPaths paths(registerProfile.path(QStringLiteral("probex")));
  // Group 03, by its place among the twelve groups.
  paths.openSettings()->setValue(QStringLiteral("PageIndex"), 2);
  installFeroxControl();

  TfmMain window(probexPages(), paths);
  ProbexDialogs dialogs(window, paths);
  if (argc == 4)
    window.resize(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
  window.show();
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  QTimer::singleShot(500, &window, [&] {
    auto* group = window.findChild<QWidget*>(QStringLiteral("fmGroup03"));
    auto* tabs = group ? group->findChild<QTabWidget*>(QStringLiteral("pcPages")) : nullptr;
    if (!tabs) return QApplication::exit(1);
    bool saved = true;
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      saved = window.grab().save(folder.filePath(tabs->widget(i)->objectName() + QStringLiteral(".png"))) && saved;
    }
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
