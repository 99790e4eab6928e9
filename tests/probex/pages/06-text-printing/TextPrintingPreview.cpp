/*
 * Drives the main window through the printing pages of groups 6, 8 and 11 on the virtual register.
 * It runs in an isolated profile, clicks buttons as a person would, and saves a screenshot of the
 * whole window after each step. showTab selects a group row in lbPages by its two-digit prefix,
 * then picks a tab by caption inside that group's widget. click presses a named button and waits,
 * and save grabs the window into a PNG. Midway, register.ini is written into the profile's state
 * folder to switch the device profile. At the end the receipt tape is copied next to the pictures.
 */
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "PageRegistry.h"
#include "ProbexPaths.h"
#include "TfmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

// Runs the printing pages on the embedded virtual register in a clean profile, the way an
// engineer would, and saves a picture of each page after its work, with the receipt tape
// beside them (receipt-tape.txt):
//   xvfb-run -s "-screen 0 1280x800x24" probex_text_printing_preview FOLDER
namespace {

// Rows match a zero-padded prefix after trimming: group 6 gives "06.", and if several rows match
// the last one stays selected. The group widget is found by the same padded number, for example
// fmGroup06, and the tab by an exact caption. The 200 ms wait lets the switch settle before the
// current widget is returned.
QWidget* showTab(TfmMain& window, int groupNumber, const QString& caption) {
  auto* groups = window.findChild<QListWidget*>(QStringLiteral("lbPages"));
  const QString prefix = QStringLiteral("%1.").arg(groupNumber, 2, 10, QLatin1Char('0'));
  for (int row = 0; row < groups->count(); ++row)
    if (groups->item(row)->text().trimmed().startsWith(prefix)) groups->setCurrentRow(row);
  auto* group = window.findChild<QWidget*>(
      QStringLiteral("fmGroup%1").arg(groupNumber, 2, 10, QLatin1Char('0')));
  auto* tabs = group->findChild<QTabWidget*>(QStringLiteral("pcPages"));
  for (int index = 0; index < tabs->count(); ++index)
    if (tabs->tabText(index) == caption) tabs->setCurrentIndex(index);
  QTest::qWait(200);
  return tabs->currentWidget();
}

// The button is looked up by object name, and the 100 ms wait gives the click's effects time to
// appear before a screenshot.
void click(QWidget* page, const char* button) {
  page->findChild<QPushButton*>(QString::fromLatin1(button))->click();
  QTest::qWait(100);
}

// grab renders the whole main window, not only the page. main ignores the returned flag, so an
// unsaved picture is only reported on stdout as "NOT saved".
bool save(TfmMain& window, const QString& folder, const QString& name) {
  const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
  const bool saved = window.grab().save(file);
  std::printf("%s %s\n", saved ? "saved" : "NOT saved", qPrintable(file));
  return saved;
}

}  // namespace

// QApplication takes argc by reference and strips Qt's own options, so the count check sees only
// the program's arguments.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: probex_text_printing_preview FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // mkpath also creates missing parent folders and succeeds if the folder already exists.
  QDir().mkpath(folder);
  // The profile object lives until main returns, because its state folder is read again at the
  // very end.
  const IsolatedProfile registerProfile;
  installFeroxControl();
  TfmMain window(probexPages(), ProbexPaths(registerProfile.path(QStringLiteral("probex"))));
  window.resize(1000, 680);
  window.show();
  // The 300 ms wait lets the shown window lay itself out before the first tab is chosen.
  QTest::qWait(300);

  QWidget* text = showTab(window, 6, QStringLiteral("Текст"));
  click(text, "btnPrint");
  save(window, folder, QStringLiteral("text"));
  QWidget* encoding = showTab(window, 6, QStringLiteral("Кодировки"));
  // The code page is set before printing, so the printed text and its screenshot come out in that
  // encoding.
  click(encoding, "btnCodePage");
  click(encoding, "btnPrint");
  save(window, folder, QStringLiteral("encodings"));
  click(showTab(window, 6, QStringLiteral("Клише")), "btnPrintDocumentTitle");
  save(window, folder, QStringLiteral("cliche"));
  QWidget* buffer = showTab(window, 6, QStringLiteral("Буфер"));
  click(buffer, "btnReadBuffer");
  save(window, folder, QStringLiteral("buffer"));
  showTab(window, 6, QStringLiteral("Реквизиты"));
  save(window, folder, QStringLiteral("attributes"));
  showTab(window, 6, QStringLiteral("Операции"));
  save(window, folder, QStringLiteral("operations"));
  click(showTab(window, 8, QStringLiteral("Шрифты")), "btnListFonts");
  save(window, folder, QStringLiteral("fonts"));
  QWidget* wares = showTab(window, 8, QStringLiteral("Товары"));
  // All ware fields and the tax entry are filled before btnUpdateWare. Then btnGetWareBaseCashRegs
  // reads the ware base back for the screenshot. The price uses a decimal comma.
  wares->findChild<QLineEdit*>(QStringLiteral("edtWareCode"))->setText(QStringLiteral("17"));
  wares->findChild<QLineEdit*>(QStringLiteral("edtPrice"))->setText(QStringLiteral("12,50"));
  wares->findChild<QLineEdit*>(QStringLiteral("edtStringForPrinting"))
      ->setText(QStringLiteral("Хлеб"));
  wares->findChild<QComboBox*>(QStringLiteral("cbTax1"))->setCurrentIndex(6);
  click(wares, "btnUpdateWare");
  click(wares, "btnGetWareBaseCashRegs");
  save(window, folder, QStringLiteral("wares"));
  // The presenter's model, from here on: the register follows register.ini when it changes.
  QFile ini(QDir(registerProfile.stateDir()).filePath(QStringLiteral("register.ini")));
  // The file is written only after the wares step, so every earlier page ran under the default
  // profile. If the file cannot be opened, nothing is written and the run goes on.
  if (ini.open(QIODevice::WriteOnly)) ini.write("[Device]\nProfile=kiosk\n");
  ini.close();
  click(showTab(window, 6, QStringLiteral("Операции")), "btnCutCheck");
  click(showTab(window, 11, QStringLiteral("Презентер")), "btnGetStatus");
  save(window, folder, QStringLiteral("presenter"));
  click(showTab(window, 11, QStringLiteral("Принтер IBM")), "btnLongStatus");
  save(window, folder, QStringLiteral("ibm-printer"));

  // QFile::copy does not overwrite an existing file, so a tape left by an earlier run into the
  // same folder is removed first.
  QFile::remove(QDir(folder).filePath(QStringLiteral("receipt-tape.txt")));
  QFile::copy(QDir(registerProfile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")),
              QDir(folder).filePath(QStringLiteral("receipt-tape.txt")));
  return 0;
}
