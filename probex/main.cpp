#include "CommandLine.h"
#include "ErrorReporter.h"
#include "InstallFeroxControl.h"
#include "InterfaceLanguage.h"
#include "PageListing.h"
#include "PageRegistry.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "ProgramVersion.h"
#include "StartScreenshot.h"
#include "TfmMain.h"
#include "Translation.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>

#include <optional>

namespace {

constexpr int StartFailed = 1;

// Prints the pages in the language the profile chose; the catalogue must be found for
// English, as it must for the window.
int listPages(const ProbexPaths& paths) {
  if (const auto failure = ErrorReporter::failureOf([&] {
        Translation::use(InterfaceLanguage::read(paths.localeIniPath()), paths.catalogueFolder());
      })) {
    QTextStream(stderr) << *failure << '\n';
    return StartFailed;
  }
  QTextStream out(stdout);
  for (const QString& line : pageListing(probexPages())) out << line << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelvara: Driver test"));
  QApplication::setApplicationVersion(programVersionText());
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/probex/icon.png")));

  const CommandLine commandLine = parseCommandLine(QApplication::arguments());
  std::optional<ProbexPaths> paths;
  if (const auto failure = ErrorReporter::failureOf(
          [&] { paths = ProbexPaths::forProfile(commandLine.profileFolder); })) {
    ErrorReporter::show(nullptr, *failure);
    return StartFailed;
  }
  if (commandLine.listPages) return listPages(*paths);

  installFeroxControl();
  TfmMain mainWindow(probexPages(), *paths);
  ProbexDialogs dialogs(mainWindow, *paths);
  mainWindow.show();
  if (!commandLine.screenshotFile.isEmpty())
    screenshotOnceShown(mainWindow, commandLine.screenshotFile);
  return QApplication::exec();
}
