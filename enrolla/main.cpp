#include "InstallFeroxControl.h"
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
  parser.process(QApplication::arguments());
  return parser.value(screenshot);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Enrolla"));
  QApplication::setApplicationVersion(Enrolla::wizardVersionText());
  // The wizard speaks Russian, its file dialogs and dates too, on any machine's locale.
  ToolkitLanguage::use(QLocale::Russian);
  const QString screenshot = screenshotFile();

  installFeroxControl();
  Enrolla::TfmMain mainWindow(Enrolla::wizardPages(), QApplication::applicationDirPath());
  mainWindow.show();
  if (!screenshot.isEmpty()) screenshotOnceShown(mainWindow, screenshot);
  return QApplication::exec();
}
