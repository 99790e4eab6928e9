/*
 * Shows the receipt database pages on the embedded register and saves a picture of each tab. It
 * first makes a shift of three receipts and reads the last document's number. After the window has
 * had half a second to appear, the tool sets the database folder and document number on every tab
 * and presses both query buttons, since each tab ignores buttons it lacks. It exits 1 if group 10
 * or any picture fails.
 */
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TDriver.h"
#include "TfmMain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

// A one-unit receipt in department 1: the operation opens it, and paying the full price as Summ1
// lets CloseCheck close it.
void sell(TDriver& driver, const char* amount, std::int32_t (TFerox::*operation)()) {
  const Currency sum = Currency::fromString(QString::fromLatin1(amount));
  driver.setPrice(sum);
  driver.setQuantity(1);
  driver.setDepartment(1);
  driver.setStringForPrinting(QStringLiteral("Товар"));
  (driver.*operation)();
  driver.setSumm1(sum);
  driver.CloseCheck();
}

void click(QWidget& page, const char* button) {
  // Pages without the button are passed over, so one loop can press every page's buttons.
  if (auto* found = page.findChild<QPushButton*>(QLatin1String(button))) found->click();
}

}  // namespace

// Shows the receipt database pages on the embedded virtual register after a shift of
// three receipts, a document found on the first and the shift's totals on the second,
// and saves a picture of each:
//   xvfb-run -s "-screen 0 1280x800x24" probex_receipt_database_preview FOLDER
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: probex_receipt_database_preview FOLDER\n");
    return 2;
  }
  const IsolatedProfile registerProfile;
  const ProbexPaths paths(registerProfile.path(QStringLiteral("probex")));
  // Group 10, by its place among the twelve groups.
  paths.openSettings()->setValue(QStringLiteral("PageIndex"), 9);
  installFeroxControl();
  const QString databases = registerProfile.path(QStringLiteral("receipts"));
  QDir().mkpath(databases);
  TDriver& driver = Driver();
  // Receipts can be sold only once the shift is open.
  driver.OpenSession();
  sell(driver, "146.90", &TFerox::Sale);
  sell(driver, "20.00", &TFerox::ReturnSale);
  sell(driver, "5.00", &TFerox::Buy);
  // The status read refreshes DocumentNumber before it is taken.
  driver.FNGetStatus();
  const int lastDocument = driver.DocumentNumber();

  TfmMain window(probexPages(), paths);
  ProbexDialogs dialogs(window, paths);
  window.show();
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  QTimer::singleShot(500, &window, [&] {
    auto* group = window.findChild<QWidget*>(QStringLiteral("fmGroup10"));
    auto* tabs = group ? group->findChild<QTabWidget*>(QStringLiteral("pcPages")) : nullptr;
    if (!tabs) return QApplication::exit(1);
    bool saved = true;
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QWidget& page = *tabs->currentWidget();
      for (auto* path : page.findChildren<QLineEdit*>(QStringLiteral("edtDBFilePath"))) path->setText(databases);
      if (auto* number = page.findChild<QLineEdit*>(QStringLiteral("edtDocumentNumber")))
        number->setText(QString::number(lastDocument - 1));
      click(page, "btnFindDocument");
      click(page, "btnSessionSumms");
      QApplication::processEvents();
      // The grab runs before the && check, so every tab is saved even after an earlier failure.
      saved = window.grab().save(folder.filePath(tabs->widget(i)->objectName() + QStringLiteral(".png"))) && saved;
    }
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
