#include "PassSteps.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

// Runs the first pass (a new registration of the virtual register inside the wizard, as a
// fresh machine has it, found by the serial search) and saves a picture of each page just
// before "Далее >" leaves it, and of the settings dialog that resets the storage, numbered
// in the order the pass shows them:
//   xvfb-run -s "-screen 0 1366x768x24" enrolla_registration_pass_preview FOLDER
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: enrolla_registration_pass_preview FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  folder.mkpath(QStringLiteral("."));
  QTemporaryDir saved;

  WizardPass pass;
  int number = 0;
  bool allSaved = true;
  const auto save = [&](QWidget& shown, const QString& what) {
    QApplication::processEvents();
    const QString name =
        QStringLiteral("pass1-%1-%2.png").arg(++number, 2, 10, QChar(u'0')).arg(what);
    allSaved = shown.grab().save(folder.filePath(name)) && allSaved;
  };
  pass.beforeLeaving = [&](const QString& pageName) { save(pass.window(), pageName); };
  pass.beforeClosingSettings = [&](QDialog& dialog) { save(dialog, QStringLiteral("settings")); };
  // The register a fresh machine has: the virtual one inside the wizard, no daemon.
  pass.connectToEmbeddedRegister();
  // The register comes registered: a new registration is stopped at the state check.
  pass.chooseWorkType(QStringLiteral("Регистрация новой ККТ"));
  save(pass.window(), QStringLiteral("refused-by-phase"));
  pass.back();
  const NewRegistration made =
      registerNewStorage(pass, saved.filePath(QStringLiteral("Fiscalization.txt")));
  const bool passed = !made.report.isEmpty() && pass.errors().isEmpty();
  std::printf("%d pictures, pass %s in %lld ms\n", number, passed ? "done" : "failed",
              static_cast<long long>(pass.elapsedMs()));
  for (const QString& error : pass.errors()) std::printf("error: %s\n", qPrintable(error));
  return passed && allSaved ? 0 : 1;
}
