#include "FirmwareImage.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "MessageBoxes.h"
#include "PreviewPages.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TDriver.h"
#include "TfmMain.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

// A sale paid partly in cash and partly by card, so the totals have something to show.
void sell() {
  TDriver& driver = Driver();
  driver.GetShortECRStatus();
  driver.OpenSession();
  driver.setPrice(Currency::fromString(u"123.45"));
  driver.setQuantity(1);
  driver.setDepartment(1);
  driver.setStringForPrinting(QStringLiteral("Товар"));
  driver.Sale();
  driver.setSumm1(Currency::fromString(u"100"));
  driver.setSumm2(Currency::fromString(u"23.45"));
  driver.CloseCheck();
}

}  // namespace

// Shows the main window on the embedded virtual register, in a clean profile, with one
// service page open after a sale and one of its buttons pressed, and saves a picture:
//   xvfb-run -s "-screen 0 1280x800x24" probex_service_preview FILE.png GROUP PAGE [BUTTON]
// GROUP is the group's place among the twelve (0-11), PAGE the page's name without "Tfm".
// File dialogs are answered with a firmware image of our format, questions with yes; a page
// with a progress bar is pictured when the bar passes 40%, the firmware page when its
// update passes 40%: in the middle of the copy.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: probex_service_preview FILE.png GROUP PAGE [BUTTON]\n");
    return 2;
  }
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/probex/icon.png")));
  const IsolatedProfile registerProfile;
  const ProbexPaths paths(registerProfile.path(QStringLiteral("probex")));
  paths.openSettings()->setValue(QStringLiteral("PageIndex"), QString::fromLocal8Bit(argv[2]).toInt());
  installFeroxControl();

  const QString image = registerProfile.path(QStringLiteral("upd_app.bin"));
  QFile imageFile(image);
  if (imageFile.open(QIODevice::WriteOnly))
    imageFile.write(firmware_image::encode(
        {QStringLiteral("3.2"), 3205, QDate(2026, 12, 10), QByteArray(0x300000, '\x5A')}));
  imageFile.close();
  MessageBoxes::setFileHook([&](QWidget*, const MessageBoxes::FileChoice&) { return std::optional(image); });
  MessageBoxes::setQuestionHook([](QWidget*, const MessageBoxes::Question&) { return true; });

  TfmMain window(probexPages(), paths);
  ProbexDialogs dialogs(window, paths);
  window.show();
  sell();
  const QString page = QString::fromLocal8Bit(argv[3]);
  if (!showPage(window, page)) {
    std::fprintf(stderr, "no page %s\n", argv[3]);
    return 1;
  }
  const QString picture = QString::fromLocal8Bit(argv[1]);
  bool pictured = false;
  for (auto* bar : window.findChildren<QProgressBar*>())
    QObject::connect(bar, &QProgressBar::valueChanged, &window, [&](int value) {
      if (value >= 40 && !pictured) pictured = window.grab().save(picture);
    });
  if (auto* status = window.findChild<QLineEdit*>(QStringLiteral("edtFWUpdateStatus"))) {
    QObject::connect(status, &QLineEdit::textChanged, &window, [&](const QString& text) {
      static const QRegularExpression percent(QStringLiteral("(\\d+)%"));
      const auto match = percent.match(text);
      if (match.hasMatch() && match.captured(1).toInt() >= 40 && !pictured)
        pictured = window.grab().save(picture);
    });
    window.findChild<QLineEdit*>(QStringLiteral("edtFileName"))->setText(image);
  }
  if (argc == 5)
    QTimer::singleShot(500, &window, [&] {
      if (auto* button = window.findChild<QPushButton*>(QString::fromLocal8Bit(argv[4])))
        button->click();
    });
  QTimer::singleShot(argc == 5 ? 8000 : 1000, &window, [&] {
    const bool saved = pictured || window.grab().save(picture);
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
