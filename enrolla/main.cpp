#include "InstallFeroxControl.h"
#include "PrintingOptions.h"
#include "StartScreenshot.h"
#include "TfmMain.h"
#include "ToolkitLanguage.h"
#include "WizardCaption.h"
#include "WizardPages.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

// --help and --version print their text and end the program, as does an unknown option;
// the answer is the --screenshot file, empty without it.
QString screenshotFile() {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Enrolla: регистрация ККТ"));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QStringLiteral("Сохранить снимок первой страницы мастера в файл и завершить работу."),
      QStringLiteral("FILE"));
  parser.addOption(screenshot);
  parser.process(QCoreApplication::arguments());
  return parser.value(screenshot);
}

void nameWizard() {
  QCoreApplication::setApplicationName(QStringLiteral("Enrolla"));
  QCoreApplication::setApplicationVersion(Enrolla::wizardVersionText());
  // The wizard speaks Russian, its file dialogs, dates and usage text too, on any machine's
  // locale.
  ToolkitLanguage::use(QLocale::Russian);
}

}  // namespace

int main(int argc, char** argv) {
  if (asksOnlyToPrint(argc, argv)) {
    // Help and version need no screen: the parser prints them and ends the program.
    QCoreApplication application(argc, argv);
    nameWizard();
    screenshotFile();
    return 0;
  }
  QApplication application(argc, argv);
  nameWizard();
  const QString screenshot = screenshotFile();

  installFeroxControl();
  Enrolla::TfmMain mainWindow(Enrolla::wizardPages(), QApplication::applicationDirPath());
  mainWindow.show();
  if (!screenshot.isEmpty()) screenshotOnceShown(mainWindow, screenshot);
  return QApplication::exec();
}
