/*
 * A standalone program that photographs the wizard's search page and TCP page on emulated
 * registers and writes the pictures into the folder given as its only argument. It frees a UDP
 * port for the TCP search and adds two registers, the first of them announcing on that port. It
 * saves one picture while the search runs, one after it ends with the first entry selected, and
 * one of the TCP page after stepping back and choosing the second port type. Every wait and save
 * feeds a single flag, which sets the printed word and the exit code.
 */
#include "TCPDeviceSearch.h"
#include "WizardOnRegister.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>

#include <cstdio>

using namespace Enrolla;
using namespace std::chrono_literals;

// Shows the wizard's search page on two registers of ferox-emulator children (one at the
// factory rate, one at 9600), during and after the search, and the TCP page with an
// announced register, and saves the pictures:
//   xvfb-run -s "-screen 0 1280x800x24" enrolla_discovery_preview FOLDER
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Exit code 2 for wrong usage, apart from 1 for pictures that could not be made.
  if (argc != 2) {
    std::fputs("usage: enrolla_discovery_preview FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Creates the folder, with any missing parents, when it does not exist.
  folder.mkpath(QStringLiteral("."));
  const auto save = [&](WizardOnRegister& wizard, const char* name) {
    // Pending events are handled first so that the window's latest state is painted before it is
    // grabbed.
    QApplication::processEvents();
    return wizard.window().grab().save(folder.filePath(QString::fromLatin1(name)));
  };

  QUdpSocket free;
  // Port 0 makes the system choose a free port, which is released at once and given to the search
  // to listen on.
  free.bind(QHostAddress::LocalHost, 0);
  const quint16 listenPort = free.localPort();
  free.close();
  TTCPDeviceSearch::SetListenPort(listenPort);

  WizardOnRegister wizard;
  wizard.addRegister(3, 115200, listenPort);
  wizard.addRegister(4, 9600);
  wizard.open();
  // With no wait time the call returns while the search runs, so the fixed 1500 ms wait shows it
  // mid-search.
  wizard.walkTo(PageClass::TfmSearchDevice, 0ms);
  QTest::qWait(1500);
  bool saved = save(wizard, "search-during.png");
  auto* status = wizard.page().findChild<QLabel*>(QStringLiteral("lblStatus"));
  // The wait is written first so it always runs; a failed earlier save still leaves the flag
  // false.
  saved = QTest::qWaitFor([status] { return status->text() == "Поиск завершен"; }, 60000) && saved;
  wizard.page().findChild<QListWidget*>(QStringLiteral("lvDevices"))->setCurrentRow(0);
  saved = save(wizard, "search-after.png") && saved;

  // Back to the port type page; row 1 there leads to the TCP page.
  QTest::mouseClick(wizard.window().findChild<QPushButton*>(QStringLiteral("btnPrev")),
                    Qt::LeftButton);
  wizard.page().findChild<QListWidget*>(QStringLiteral("listBox"))->setCurrentRow(1);
  wizard.clickNext();
  auto* heard = wizard.page().findChild<QTreeWidget*>(QStringLiteral("ListView"));
  saved =
      QTest::qWaitFor([heard] { return heard && heard->topLevelItemCount() > 0; }, 5000) && saved;
  // The row is only selected when every step so far worked, so it is never reached with an empty
  // list or a missing widget.
  if (saved) heard->setCurrentItem(heard->topLevelItem(0));
  saved = save(wizard, "tcp-params.png") && saved;
  std::printf("%s\n", saved ? "saved" : "not saved");
  return saved ? 0 : 1;
}
