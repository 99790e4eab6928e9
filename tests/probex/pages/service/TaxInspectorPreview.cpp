#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "MessageBoxes.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TDriver.h"
#include "TfmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int ServiceGroup = 8;
constexpr std::int32_t InspectorsPassword = 1234;

// The model before the fiscal storage, its serial entered and registered by the inspector,
// with two shifts of sales in its fiscal memory.
void prepareRegister() {
  TDriver& driver = Driver();
  driver.setSerialNumber(QStringLiteral("4700000000123456"));
  driver.SetSerialNumber();
  driver.setPassword(0);
  driver.setNewPasswordTI(InspectorsPassword);
  driver.setRNM(QStringLiteral("1234567890"));
  driver.setINN(QStringLiteral("7701234567"));
  driver.Fiscalization();
  for (const char16_t* price : {u"120.50", u"30"}) {
    driver.setPassword(30);
    driver.OpenSession();
    driver.setPrice(Currency::fromString(price));
    driver.setQuantity(1);
    driver.setDepartment(1);
    driver.setStringForPrinting(QStringLiteral("Товар"));
    driver.Sale();
    driver.setSumm1(Currency::fromString(price));
    driver.CloseCheck();
    driver.PrintReportWithCleaning();
  }
  driver.setPassword(InspectorsPassword);
}

bool showPage(QWidget& window, const QString& page) {
  for (auto* tabs : window.findChildren<QTabWidget*>(QStringLiteral("pcPages")))
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->objectName() == QStringLiteral("ts") + page) {
        tabs->setCurrentIndex(i);
        return true;
      }
  return false;
}

}  // namespace

// The tax inspector's and the programming pages on the embedded register of the
// fiscal-memory model, after one of their buttons was pressed, as a picture:
//   xvfb-run -s "-screen 0 1280x800x24" probex_tax_inspector_preview FILE.png PAGE BUTTON
// PAGE is the page's name without "Tfm"; every question is answered yes.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: probex_tax_inspector_preview FILE.png PAGE BUTTON\n");
    return 2;
  }
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/probex/icon.png")));
  const IsolatedProfile registerProfile;
  QDir().mkpath(registerProfile.stateDir());
  QFile ini(QDir(registerProfile.stateDir()).filePath(QStringLiteral("register.ini")));
  if (!ini.open(QIODevice::WriteOnly)) return 1;
  ini.write("[Device]\nProfile=fiscalmemory\n");
  ini.close();
  const ProbexPaths paths(registerProfile.path(QStringLiteral("probex")));
  paths.openSettings()->setValue(QStringLiteral("PageIndex"), ServiceGroup);
  installFeroxControl();
  MessageBoxes::setQuestionHook([](QWidget*, const MessageBoxes::Question&) { return true; });

  TfmMain window(probexPages(), paths);
  ProbexDialogs dialogs(window, paths);
  window.show();
  prepareRegister();
  if (!showPage(window, QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "no page %s\n", argv[2]);
    return 1;
  }
  for (auto* last : window.findChildren<QSpinBox*>(QStringLiteral("seLastSessionNumber")))
    last->setValue(2);
  QTimer::singleShot(500, &window, [&] {
    if (auto* button = window.findChild<QPushButton*>(QString::fromLocal8Bit(argv[3])))
      button->click();
  });
  QTimer::singleShot(2000, &window, [&] {
    QApplication::exit(window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1);
  });
  return QApplication::exec();
}
