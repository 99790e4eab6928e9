#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "MarkingCodeInput.h"
#include "MarkingCrypto.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TDriver.h"
#include "TfmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

// Shows the main window on the embedded virtual register, in a clean profile, with the
// group of fiscal storage receipt pages open, and saves a picture of each of its pages, and
// one of "КТ 2" after it has checked a code the register's storage signs:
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
    auto* marking = tabs->findChild<QWidget*>(QStringLiteral("fmFNKTN2"));
    if (!marking) return QApplication::exit(1);
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->isAncestorOf(marking)) tabs->setCurrentIndex(i);
    Driver().FNGetSerial();
    const QByteArray code =
        marking::crypto::sampleCode(Driver().SerialNumber(), "04601234567893", "5ABCDEFGHIJKL", 88);
    marking->findChild<QPlainTextEdit*>(QStringLiteral("memBarcode"))
        ->setPlainText(separatorsAsText(QString::fromLatin1(code)));
    marking->findChild<QComboBox*>(QStringLiteral("cbItemStatus"))->setCurrentIndex(0);
    marking->findChild<QPushButton*>(QStringLiteral("btnCheckItemBarcode"))->click();
    QApplication::processEvents();
    saved = window.grab().save(folder.filePath(QStringLiteral("fmFNKTN2-checked.png"))) && saved;
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
