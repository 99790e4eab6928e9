#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TDriver.h"
#include "TfmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <cstdio>

// Shows the main window on the embedded virtual register, in a clean profile, with the
// receipt page open after a sale at PRICE (12,50 when not given: "abc" shows a refused
// price), and saves a picture of it:
//   xvfb-run -s "-screen 0 1366x768x24" probex_receipt_preview FILE.png [WIDTH HEIGHT] [PRICE]
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2 || argc > 5) {
    std::fprintf(stderr, "usage: probex_receipt_preview FILE.png [WIDTH HEIGHT] [PRICE]\n");
    return 2;
  }
  const bool sized = argc >= 4;
  const QString price =
      argc == 3 || argc == 5 ? QString::fromLocal8Bit(argv[argc - 1]) : QStringLiteral("12,50");
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/probex/icon.png")));
  const IsolatedProfile registerProfile;
  const ProbexPaths paths(registerProfile.path(QStringLiteral("probex")));
  // The receipt group, 04, by its place among the twelve groups.
  paths.openSettings()->setValue(QStringLiteral("PageIndex"), 3);
  installFeroxControl();

  TfmMain window(probexPages(), paths);
  ProbexDialogs dialogs(window, paths);
  if (sized)
    window.resize(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
  window.show();
  // The shift is opened where an engineer would open it, on the reports page.
  Driver().GetShortECRStatus();
  Driver().OpenSession();
  QTimer::singleShot(500, &window, [&] {
    // The page shown: other pages have fields of the same names.
    const auto shown = [&window]<class Widget>(const char* name) {
      for (auto* widget : window.findChildren<Widget*>(QString::fromLatin1(name)))
        if (widget->isVisible()) return widget;
      return static_cast<Widget*>(nullptr);
    };
    shown.operator()<QLineEdit>("edtPrice")->setText(price);
    shown.operator()<QLineEdit>("edtQuantity")->setText(QStringLiteral("2"));
    shown.operator()<QPushButton>("btnSale")->click();
  });
  QTimer::singleShot(1000, &window, [&] {
    const bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
