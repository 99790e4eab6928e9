#include "MessageBoxes.h"
#include "WizardOnRegister.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <cstdio>

using namespace Enrolla;
using namespace std::chrono_literals;

// Shows the network pages of the OFD setup on a register of a ferox-emulator child: the
// network type, the Ethernet, Wi-Fi and RNDIS settings, the connection check while it
// waits for a register that was not restarted onto its new port, and the final page with
// the servers written; saves the pictures:
//   xvfb-run -s "-screen 0 1366x768x24" enrolla_network_preview FOLDER
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: enrolla_network_preview FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  folder.mkpath(QStringLiteral("."));
  MessageBoxes::setInformationHook([](QWidget*, const QString&, const QString&) {});
  WizardOnRegister wizard;
  const auto save = [&](const char* name) {
    QApplication::processEvents();
    return wizard.window().grab().save(folder.filePath(QString::fromLatin1(name)));
  };
  const auto choose = [&](int row) {
    wizard.page().findChild<QListWidget*>(QStringLiteral("listBox"))->setCurrentRow(row);
    wizard.clickNext();
  };
  const auto back = [&] {
    QTest::mouseClick(wizard.window().findChild<QPushButton*>(QStringLiteral("btnPrev")),
                      Qt::LeftButton);
  };

  wizard.addRegister(6, 115200);
  wizard.open();
  wizard.walkTo(PageClass::TfmSelectWorkType, 30s);
  auto* workTypes = wizard.page().findChild<QListWidget*>(QStringLiteral("listBox"));
  workTypes->setCurrentRow(workTypes->count() - 1);
  wizard.walkTo(PageClass::TfmOFDParams, 30s);
  wizard.fillOFDPage();
  wizard.walkTo(PageClass::TfmSelectNetType, 30s);
  bool saved = save("net-type.png");

  choose(1);
  wizard.page().findChild<QLineEdit*>(QStringLiteral("edtWiFiSSID"))->setText(QStringLiteral("Магазин"));
  wizard.page().findChild<QLineEdit*>(QStringLiteral("edtWiFiPass"))->setText(QStringLiteral("секрет"));
  saved = save("wifi-params.png") && saved;
  back();
  choose(2);
  saved = save("rndis-params.png") && saved;
  back();
  choose(0);
  wizard.page().findChild<QCheckBox*>(QStringLiteral("chkDHCP"))->setChecked(false);
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 unusedPort = probe.serverPort();
  probe.close();
  wizard.page().findChild<QLineEdit*>(QStringLiteral("edtTCPPort"))->setText(QString::number(unusedPort));
  saved = save("ethernet-params.png") && saved;
  wizard.clickNext();
  QTest::qWait(1500);
  saved = save("check-ethernet-waiting.png") && saved;
  auto* next = wizard.window().findChild<QPushButton*>(QStringLiteral("btnNext"));
  saved = QTest::qWaitFor([next] { return next->isEnabled(); }, 20000) && saved;
  saved = save("check-ethernet-failed.png") && saved;
  // On past the exchange page to the end, which shows the servers the setup wrote.
  wizard.clickNext();
  wizard.walkTo(PageClass::TfmFinalMessage, 30s);
  saved = save("final-message.png") && saved;
  std::printf("%s\n", saved ? "saved" : "not saved");
  return saved ? 0 : 1;
}
