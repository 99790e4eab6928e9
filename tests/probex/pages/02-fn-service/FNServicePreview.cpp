/*
 * Builds the main window over the embedded virtual register in an isolated profile, then replays a
 * scripted list of page actions on timers and saves a screenshot after each step that names a
 * picture. Hooks replace the question, error, information, file and document-range dialogs, so no
 * modal box stops the sequence. Each Step selects its group and sheet through showPage, runs its
 * action, waits its runMs and is grabbed. The exchange page is shown last as a separate window.
 * The exit code is 1 when any picture could not be saved.
 */
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "MessageBoxes.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TDriver.h"
#include "TfmFNOFD.h"
#include "TfmSelectFNDocumentRange.h"
#include "TfmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// One scripted action: which page to show, what to do on it and which file its picture goes to.
struct Step {
  QString group;  // the group's caption in the list
  QString sheet;  // the page's sheet in the group's tabs
  std::function<void(QWidget& window)> action;
  QString picture;  // empty: no picture after this step
  int runMs = 700;  // how long the action takes before the picture
};

template <class Widget>
Widget& child(QWidget& window, const char* name) {
  // A missing widget prints its name and ends the program with code 1, since a step run from a
  // timer has no caller to report to.
  auto* widget = window.findChild<Widget*>(QLatin1String(name));
  if (!widget) {
    std::fprintf(stderr, "no %s\n", name);
    std::exit(1);
  }
  return *widget;
}

void showPage(QWidget& window, const QString& group, const QString& sheet) {
  auto& groups = child<QListWidget>(window, "lbPages");
  // Selects the group whose row text ends with the caption; when several rows match, the last one
  // wins.
  for (int row = 0; row < groups.count(); ++row)
    if (groups.item(row)->text().endsWith(group)) groups.setCurrentRow(row);
  // Searches every tab widget named pcPages; only the one holding the sheet changes its current
  // page.
  for (QTabWidget* tabs : window.findChildren<QTabWidget*>(QStringLiteral("pcPages")))
    if (QWidget* page = tabs->findChild<QWidget*>(sheet)) tabs->setCurrentWidget(page);
}

}  // namespace

// Shows the main window on the embedded virtual register in a clean profile, runs the
// main action of each storage service and load test page and saves a picture of each:
//   xvfb-run -s "-screen 0 1280x800x24" probex_fn_service_preview FOLDER
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The application is created before the argument check; a wrong argument count ends with code 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: probex_fn_service_preview FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/probex/icon.png")));
  const IsolatedProfile registerProfile;
  const ProbexPaths paths(registerProfile.path(QStringLiteral("probex")));
  installFeroxControl();
  // Every question is answered yes, so the storage reset step goes through.
  MessageBoxes::setQuestionHook([](QWidget*, const MessageBoxes::Question&) { return true; });
  // A failure would stop the pictures behind a modal box: it is told on standard error.
  MessageBoxes::setErrorHook([](QWidget*, const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  });
  // The documents page lists the last ten documents; the archive goes to a folder of its own.
  TfmSelectFNDocumentRange::setHook([](int last) {
    // Example: a last number of 25 gives documents 16 to 25, and a last number of 4 gives 1 to 4.
    return TfmSelectFNDocumentRange::Range{qMax(1, last - 9), last};
  });
  // The temporary folder exists until main returns, so archive files written during the steps have
  // somewhere to go.
  const QTemporaryDir archiveFolder;
  MessageBoxes::setFileHook([&archiveFolder](QWidget*, const MessageBoxes::FileChoice& choice) {
    // Any save dialog is answered with its proposed file name inside the temporary folder.
    return std::optional<QString>(archiveFolder.filePath(choice.fileName));
  });
  MessageBoxes::setInformationHook([](QWidget*, const QString&, const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  });
  TfmMain window(probexPages(), paths);
  ProbexDialogs dialogs(window, paths);
  window.resize(1280, 800);
  window.show();

  const QString fnGroup = QStringLiteral("ФН сервис");
  const QString inn = QStringLiteral("500100732259");
  // The order matters. The fiscalization step copies the number that the RNM step left in edtRNM,
  // after the reset step has set the storage back to set-up.
  const std::vector<Step> steps = {
      {fnGroup, QStringLiteral("tsFN"),
       [](QWidget& w) { child<QPushButton>(w, "btnFNGetStatus").click(); },
       QStringLiteral("TfmFN.png")},
      {fnGroup, QStringLiteral("tsRNM"),
       [inn](QWidget& w) {
         // The page is looked up first because edtINN also exists on the fiscalization page.
         auto& page = *w.findChild<QWidget*>(QStringLiteral("fmRNM"));
         child<QPushButton>(page, "btnReadSerialNumber").click();
         child<QLineEdit>(page, "edtINN").setText(inn);
         child<QLineEdit>(page, "edtNumber").setText(QStringLiteral("7"));
         child<QPushButton>(page, "btnGenerateRNM").click();
       },
       QStringLiteral("TfmRNM.png")},
      {fnGroup,
       QStringLiteral("tsFN"),
       [](QWidget& w) { child<QPushButton>(w, "btnFNResetState").click(); },
       {}},
      {fnGroup, QStringLiteral("tsFNFiscalization"),
       [inn](QWidget& w) {
         auto& page = *w.findChild<QWidget*>(QStringLiteral("fmFNFiscalization"));
         child<QLineEdit>(page, "edtINN").setText(inn);
         // edtRNM is looked up in the whole window, since it belongs to the RNM page.
         child<QLineEdit>(page, "edtKKTRegistrationNumber")
             .setText(child<QLineEdit>(w, "edtRNM").text());
         child<QCheckBox>(page, "chbTax0").click();
         child<QCheckBox>(page, "chbWorkMode3").click();
         // The picture uses time-zone index 1, the second entry.
         child<QComboBox>(page, "cbTimeZone").setCurrentIndex(1);
         child<QPushButton>(page, "btnFNBuildRegistrationReport").click();
         child<QPushButton>(page, "btnFNGetFiscalizationResult").click();
       },
       QStringLiteral("TfmFNFiscalization.png")},
      {QStringLiteral("Чеки (ФФД 1.0)"), QStringLiteral("tsTestMultiReceipt"),
       [](QWidget& w) {
         // A hundred receipts with random prices get 6000 ms before their picture is taken.
         child<QSpinBox>(w, "seReceiptCount").setValue(100);
         child<QCheckBox>(w, "chbRandomPrice").setChecked(true);
         child<QCheckBox>(w, "chbRequestDocument").setChecked(true);
         child<QPushButton>(w, "btnStart").click();
       },
       QStringLiteral("TfmTestMultiReceipt.png"), 6000},
      {QStringLiteral("Чеки (ФФД 1.0)"), QStringLiteral("tsTestReceipt"),
       [](QWidget& w) { child<QPushButton>(w, "btnPrintReceipt").click(); },
       QStringLiteral("TfmTestReceipt.png")},
      {QStringLiteral("Печать текста"), QStringLiteral("tsPrintTest"),
       [](QWidget& w) {
         child<QSpinBox>(w, "sePrintCount").setValue(300);
         child<QPushButton>(w, "btnPrintSpeed").click();
       },
       QStringLiteral("TfmPrintTest.png"), 4000},
      {fnGroup, QStringLiteral("tsFNData"),
       [](QWidget& w) { child<QPushButton>(w, "btnUpdateDocuments").click(); },
       QStringLiteral("TfmFNData.png"), 2000},
      {fnGroup, QStringLiteral("tsFNArchive"),
       [](QWidget& w) {
         auto& page = *w.findChild<QWidget*>(QStringLiteral("fmFNArchive"));
         child<QPushButton>(page, "btnReadLastNumber").click();
         auto& last = child<QSpinBox>(page, "seLastDocumentNumber");
         // Example: a last number of 50 gives 30 as the first number; qMax keeps it at 1 or more.
         child<QSpinBox>(page, "seFirstDocumentNumber").setValue(qMax(1, last.value() - 20));
         child<QPushButton>(page, "btnSaveArchive").click();
       },
       QStringLiteral("TfmFNArchive.png"), 2000},
  };
  // failures counts pictures that could not be saved; delay is the time in ms at which the next
  // timer fires.
  int failures = 0;
  int delay = 500;
  for (const Step& step : steps) {
    // The lambdas hold references to steps, folder, window and failures, which all live until
    // exec() returns at the end of main.
    QTimer::singleShot(delay, &window, [&window, &step, &folder, &failures] {
      showPage(window, step.group, step.sheet);
      step.action(window);
    });
    // Worked example: the first action runs at 500 ms, its picture at 1200 ms, and the second
    // action at 1500 ms. A step with no picture still adds its runMs but no 300 ms gap.
    delay += step.runMs;
    if (step.picture.isEmpty()) continue;
    QTimer::singleShot(delay, &window, [&window, &step, &folder, &failures] {
      if (!window.grab().save(folder.filePath(step.picture))) ++failures;
    });
    delay += 300;
  }
  // The exchange page waits for the end of printing on the register before it joins the
  // program's groups; it is pictured on its own.
  TfmFNOFD exchange;
  exchange.setWindowTitle(QStringLiteral("ОФД"));
  exchange.resize(1100, 700);
  // Like a step, its status read runs 700 ms before the grab.
  QTimer::singleShot(delay, &window, [&exchange] {
    exchange.show();
    child<QPushButton>(exchange, "btnExtendedStatus").click();
  });
  delay += 700;
  QTimer::singleShot(delay, &window, [&exchange, &folder, &failures] {
    if (!exchange.grab().save(folder.filePath(QStringLiteral("TfmFNOFD.png")))) ++failures;
  });
  delay += 300;
  // The last timer ends the event loop, with exit code 1 when any picture failed to save.
  QTimer::singleShot(delay, &window, [&failures] { QApplication::exit(failures == 0 ? 0 : 1); });
  return QApplication::exec();
}
