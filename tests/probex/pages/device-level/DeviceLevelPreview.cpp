/*
 * Starts the main window with the device-level pages and the dialogs in an isolated profile,
 * brings the requested page forward, clicks its typical buttons and saves a screenshot to the
 * given file. Three single-shot timers on the event loop set the timing. At 300 ms every pcPages
 * tab widget shows the page's sheet and its buttons are clicked. At 1500 ms the window is chosen
 * as the subject, or for Dump a new dump dialog built from the read-dump page's buffer. 300 ms
 * later the picture is grabbed, and the program exits with 0 if the save worked and 1 if it did
 * not.
 */
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TDriver.h"
#include "TfmDump.h"
#include "TfmMain.h"
#include "TfmReadDump.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <memory>

// Shows the main window on the embedded virtual register, in a clean profile, with one of
// the device-level pages open after its typical action, and saves a picture of it:
//   xvfb-run -s "-screen 0 1280x800x24" probex_device_level_preview FILE.png PAGE
// PAGE is Table, Command, ReadDump, Dump (the dump dialog) or PrintServer.
namespace {

// Maps a command-line page name to the group to open at start and to the object name of the tab
// sheet to bring forward; ReadDump and Dump share both and differ only in what is photographed.
struct Shown {
  const char* page;
  int groupIndex;  // the group's place among the twelve
  const char* sheet;
};

const Shown shownPages[] = {
    {"Table", 7, "tsTable"},       {"Command", 10, "tsCommand"},         {"ReadDump", 8, "tsReadDump"},
    {"Dump", 8, "tsReadDump"},     {"PrintServer", 10, "tsPrintServer"},
};

// Finds a widget by object name anywhere under the window and returns null when there is none.
template <class Widget>
Widget* child(QWidget& window, const char* name) {
  return window.findChild<Widget*>(QLatin1String(name));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const Shown* shown = nullptr;
  // Page names are distinct, so at most one entry matches; any argument count other than two (file
  // and page) leaves shown null and prints the usage.
  for (const Shown& candidate : shownPages)
    if (argc == 3 && qstrcmp(argv[2], candidate.page) == 0) shown = &candidate;
  if (!shown) {
    std::fprintf(stderr, "usage: probex_device_level_preview FILE.png Table|Command|ReadDump|Dump|PrintServer\n");
    return 2;
  }
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/probex/icon.png")));
  // The profile is declared before the window and dialogs, which use paths built from it, so it is
  // destroyed after them.
  const IsolatedProfile registerProfile;
  const ProbexPaths paths(registerProfile.path(QStringLiteral("probex")));
  // Stored before the window is created, so the page index is already in the profile when the
  // window starts.
  paths.openSettings()->setValue(QStringLiteral("PageIndex"), shown->groupIndex);
  installFeroxControl();

  TfmMain window(probexPages(), paths);
  ProbexDialogs dialogs(window, paths);
  window.show();
  // Declared outside the timer lambdas so the dialog lives until exec returns; the lambdas capture
  // main's locals by reference, and exec runs inside main.
  std::unique_ptr<TfmDump> dump;
  const QString page = QString::fromLatin1(shown->page);
  QTimer::singleShot(300, &window, [&] {
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>(QStringLiteral("pcPages")))
      if (QWidget* sheet = tabs->findChild<QWidget*>(QLatin1String(shown->sheet))) tabs->setCurrentWidget(sheet);
    if (page == u"Table") {
      child<QSpinBox>(window, "seTableNumber")->setValue(1);
      child<QPushButton>(window, "btnReadTable")->click();
    } else if (page == u"Command") {
      child<QPushButton>(window, "btnExchangeBytes")->click();
      child<QPushButton>(window, "btnUnsupported")->click();
    } else if (page == u"ReadDump" || page == u"Dump") {
      // Picks the seventh device, then requests the dump, reads one block and starts the full
      // download with btnLoad.
      child<QComboBox>(window, "cbDevice")->setCurrentIndex(6);
      child<QPushButton>(window, "btnDampRequest")->click();
      child<QPushButton>(window, "btnGetData")->click();
      child<QPushButton>(window, "btnLoad")->click();
    }
  });
  QTimer::singleShot(1500, &window, [&] {
    QWidget* shot = &window;
    if (page == u"Dump") {
      // The dump dialog gets whatever bytes the read-dump page has gathered by now, so the
      // download has the 1200 ms between the two timers to fill the buffer.
      dump = std::make_unique<TfmDump>(child<TfmReadDump>(window, "fmReadDump")->dump(), &window);
      dump->show();
      shot = dump.get();
    }
    // shot is captured by value because it is a local of the enclosing lambda, which has returned
    // before this one runs; the extra 300 ms gives the new dialog time to paint.
    QTimer::singleShot(300, &window, [&, shot] {
      const bool saved = shot->grab().save(QString::fromLocal8Bit(argv[1]));
      QApplication::exit(saved ? 0 : 1);
    });
  });
  return QApplication::exec();
}
