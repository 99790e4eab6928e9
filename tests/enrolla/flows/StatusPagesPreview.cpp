/*
 * Renders the status, registration, report, OFD-exchange and closing pages into PNG files in a
 * folder given on the command line. Each helper builds its own PagesOnRegister, drives it the way
 * the tests do, and grabs the window after each main action. Results are combined with grab on the
 * left of &&, so every picture is still attempted after one fails, and any failure makes main
 * return 1. The check-status pictures come before registration, which resets the storage; closing
 * runs last.
 */
#include "StatusPagesFlow.h"

#include "TFmCheckStatusBeforeCloseFN.h"
#include "TFmCheckStatusBeforeRegistration.h"
#include "TfmBeforeCloseFN.h"
#include "TfmCalculationStateReport.h"
#include "TfmCloseFN.h"
#include "TfmFinalMessage.h"
#include "TfmFiscalizationBefore.h"
#include "TfmFiscalizationInfo.h"
#include "TfmOFDExchangeState.h"
#include "WizardDriver.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>

#include <cstdio>

using namespace Enrolla;

namespace {

bool grab(PagesOnRegister& flow, const QDir& folder, const QString& name) {
  // Pending layout and paint events are handled first, so the grab shows the page after its last
  // change.
  QApplication::processEvents();
  return flow.window().grab().save(folder.filePath(name + QStringLiteral(".png")));
}

// Stands for a page that follows the real ones, so clickNext has somewhere to go.
PageFactory scripted(PageClass pageClass) {
  return [pageClass] { return std::make_unique<ScriptedPage>(pageClass); };
}

// A shift left open by a sale that was cancelled.
void openShift() {
  TFerox& driver = Driver();
  driver.setPassword(30);
  driver.setPrice(Currency::fromUnits(10));
  driver.setQuantity(1);
  // Return codes are not checked here; the result is a shift left open for the status page.
  driver.Sale();
  driver.CancelCheck();
  driver.Disconnect();
}

bool registrationPages(const QDir& folder) {
  PagesOnRegister flow;
  // The storage is reset so the registration is done on a fresh one.
  flow.resetStorage();
  const TRegParams entered = flow.registration();
  flow.open({realPage<TfmFiscalizationBefore>(), realPage<TfmFiscalizationInfo>(),
             realPage<TfmFinalMessage>(), scripted(PageClass::TfmConnectDevice)});
  Controller().RegParams = entered;
  flow.clickNext();
  bool saved = grab(flow, folder, QStringLiteral("02-fiscalization-before"));
  flow.clickNext();
  flow.click("btnPrint");
  // grab sits left of &&, so this picture is taken even if an earlier one failed to save.
  saved = grab(flow, folder, QStringLiteral("03-fiscalization-info")) && saved;
  flow.clickNext();
  return grab(flow, folder, QStringLiteral("08-final-message")) && saved;
}

bool checkStatusPage(const QDir& folder) {
  PagesOnRegister flow;
  openShift();
  flow.open({realPage<TFmCheckStatusBeforeRegistration>(), scripted(PageClass::TfmEnterSerial)});
  flow.clickNext();
  bool saved = grab(flow, folder, QStringLiteral("01-check-status-shift-open"));
  flow.click("btnCloseSession");
  return grab(flow, folder, QStringLiteral("01-check-status-shift-closed")) && saved;
}

// Opens one real page, enters it with one clickNext, and pictures it as it first appears.
bool onePage(const QDir& folder, const PageFactory& page, const QString& name) {
  PagesOnRegister flow;
  flow.open({page});
  flow.clickNext();
  return grab(flow, folder, name);
}

bool closingPages(const QDir& folder) {
  PagesOnRegister flow;
  flow.open({realPage<TFmCheckStatusBeforeCloseFN>(), realPage<TfmBeforeCloseFN>(),
             realPage<TfmCloseFN>()},
            true);
  flow.clickNext();
  // The result is ignored; the picture shows whatever state the check reached.
  flow.waitForTheCheck();
  bool saved = grab(flow, folder, QStringLiteral("01-check-status-before-close-fn"));
  flow.clickNext();
  // The cashier is typed before the grab, so the picture shows it filled in; the next clickNext
  // closes the storage.
  flow.child<QLineEdit>("edtCashier").setText(QStringLiteral("Старший кассир Петров"));
  saved = grab(flow, folder, QStringLiteral("05-before-close-fn")) && saved;
  flow.clickNext();
  // The code is only typed for the picture; nothing is saved.
  flow.child<QLineEdit>("edtX5FactoryCode").setText(QStringLiteral("3301"));
  return grab(flow, folder, QStringLiteral("06-close-fn")) && saved;
}

}  // namespace

// Usage: enrolla_status_preview FOLDER
// Runs the status, registration, report and closing pages on the embedded register of a
// clean profile and pictures each after its main action into FOLDER.
int main(int argc, char** argv) {
  // The QApplication must exist before any page widget is built.
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Enrolla"));
  // Exactly one argument, the folder; otherwise exit code 2.
  if (argc != 2) {
    std::fputs("usage: enrolla_status_preview FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // mkpath creates the folder and its parents if needed; exit code 1 if it cannot.
  if (!folder.mkpath(QStringLiteral("."))) return 1;
  // Runs first, on a register whose shift it opens and then closes itself.
  bool saved = checkStatusPage(folder);
  saved = registrationPages(folder) && saved;
  saved = onePage(folder, realPage<TfmCalculationStateReport>(),
                  QStringLiteral("04-calculation-state-report")) &&
          saved;
  saved = onePage(folder, realPage<TfmOFDExchangeState>(), QStringLiteral("07-ofd-exchange-state")) &&
          saved;
  saved = closingPages(folder) && saved;
  // Reports the folder either way; the exit code is 0 only if every picture was saved.
  QTextStream(stdout) << (saved ? "saved in " : "not saved in ") << folder.path() << '\n';
  return saved ? 0 : 1;
}
