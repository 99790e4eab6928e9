/*
 * Drives group 11 of the main window through its list of groups and its tab widget, and saves a
 * window picture for each step into the given folder. showTab selects the group row and then the
 * tab by its caption, and waits briefly before returning the page on that tab. After the static
 * tabs, the search result and the status loop's figures are printed to standard output. The loop
 * must be stopped and show Start enabled within ten seconds, or the program returns 1.
 */
#include "InstallFeroxControl.h"
#include "PageRegistry.h"
#include "ProbexPaths.h"
#include "TfmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// Runs Probex's group 11 on the Ferox control with the user's connection settings (and
// port map, so a daemon's line is found), the way a user would: searches for the device,
// runs the status loop for three seconds, and saves a picture of each connection page:
//   xvfb-run -s "-screen 0 1280x800x24" probex_connection_preview FOLDER
namespace {

// Every row containing "11." is selected in turn, so the last such row wins. If no tab has the
// caption, the tab that was current stays current and its page is returned.
QWidget* showTab(TfmMain& window, const QString& caption) {
  auto* groups = window.findChild<QListWidget*>(QStringLiteral("lbPages"));
  for (int row = 0; row < groups->count(); ++row)
    if (groups->item(row)->text().contains(QStringLiteral("11."))) groups->setCurrentRow(row);
  auto* group = window.findChild<QWidget*>(QStringLiteral("fmGroup11"));
  auto* tabs = group->findChild<QTabWidget*>(QStringLiteral("pcPages"));
  for (int index = 0; index < tabs->count(); ++index)
    if (tabs->tabText(index) == caption) tabs->setCurrentIndex(index);
  QTest::qWait(200);
  return tabs->currentWidget();
}

// Each picture is named after its caption or step, with ".png" added. A failed save is reported
// and returned, but does not stop the program.
bool save(TfmMain& window, const QString& folder, const QString& name) {
  const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
  const bool saved = window.grab().save(file);
  std::printf("%s %s\n", saved ? "saved" : "NOT saved", qPrintable(file));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: probex_connection_preview FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // The output folder is created, with any missing parent folders, before the first picture.
  QDir().mkpath(folder);
  installFeroxControl();
  QTemporaryDir profile;
  TfmMain window(probexPages(), ProbexPaths(profile.path()));
  window.resize(1000, 680);
  window.show();
  QTest::qWait(300);

  for (const char* caption : {"Связь", "ЛУ", "Тест"}) {
    showTab(window, QString::fromUtf8(caption));
    save(window, folder, QString::fromUtf8(caption));
  }

  QWidget* search = showTab(window, QStringLiteral("Поиск устройства"));
  search->findChild<QPushButton*>(QStringLiteral("btnFindDevice"))->click();
  std::printf(
      "search:\n%s\n",
      qPrintable(search->findChild<QPlainTextEdit*>(QStringLiteral("memInfo"))->toPlainText()));
  save(window, folder, QStringLiteral("search"));

  QWidget* loop = showTab(window, QStringLiteral("Проверка связи"));
  loop->findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
  // The picture is taken after three seconds of the loop running, so its figures are not zero.
  QTest::qWait(3000);
  save(window, folder, QStringLiteral("status-loop-running"));
  loop->findChild<QPushButton*>(QStringLiteral("btnStop"))->click();
  const bool stopped = QTest::qWaitFor(
      [&] { return loop->findChild<QPushButton*>(QStringLiteral("btnStart"))->isEnabled(); },
      10000);
  if (!stopped) return 1;
  // The figures are read from the labels after the loop has ended, so they are its final values.
  for (const char* figure :
       {"lblRepCount", "lblErrCount", "lblSpeed", "lblErrPercent", "lblTestTime", "lblCommandTime"})
    std::printf("%s %s\n", figure,
                qPrintable(loop->findChild<QLabel*>(QString::fromLatin1(figure))->text()));
  save(window, folder, QStringLiteral("status-loop-ended"));
  // Returns 0 even if a picture was not saved: only a loop that fails to stop gives 1.
  return 0;
}
