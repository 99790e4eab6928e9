#include "CommandLine.h"
#include "ErrorReporter.h"
#include "InstallFeroxControl.h"
#include "InterfaceLanguage.h"
#include "PageListing.h"
#include "PageRegistry.h"
#include "PrintingOptions.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "ProgramVersion.h"
#include "StartScreenshot.h"
#include "TfmMain.h"
#include "ToolkitLanguage.h"
#include "Translation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QTextStream>

#include <optional>

namespace {

constexpr int StartFailed = 1;

void nameProgram() {
  QCoreApplication::setApplicationName(QStringLiteral("Kelvara: Driver test"));
  QCoreApplication::setApplicationVersion(programVersionText());
}

// The profile's folders, or nothing after the failure was told (in a box, or on the
// error stream when there is no screen).
std::optional<ProbexPaths> profilePaths(const CommandLine& commandLine, bool withScreen) {
  std::optional<ProbexPaths> paths;
  if (const auto failure = ErrorReporter::failureOf(
          [&] { paths = ProbexPaths::forProfile(commandLine.profileFolder); })) {
    if (withScreen)
      ErrorReporter::show(nullptr, *failure);
    else
      QTextStream(stderr) << *failure << '\n';
  }
  return paths;
}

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
  if (asksOnlyToPrint(argc, argv, {QStringLiteral("--list-pages")})) {
    QCoreApplication application(argc, argv);
    nameProgram();
    // The options are described in Russian: the parser's own lines ("Использование:") too.
    ToolkitLanguage::use(QLocale::Russian);
    // --help and --version print and end inside the parser.
    const CommandLine commandLine = parseCommandLine(QCoreApplication::arguments());
    const std::optional<ProbexPaths> paths = profilePaths(commandLine, false);
    return paths ? listPages(*paths) : StartFailed;
  }
  QApplication application(argc, argv);
  nameProgram();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/probex/icon.png")));

  const CommandLine commandLine = parseCommandLine(QApplication::arguments());
  const std::optional<ProbexPaths> paths = profilePaths(commandLine, true);
  if (!paths) return StartFailed;
  if (commandLine.listPages) return listPages(*paths);

  installFeroxControl();
  TfmMain mainWindow(probexPages(), *paths);
  ProbexDialogs dialogs(mainWindow, *paths);
  mainWindow.show();
  if (!commandLine.screenshotFile.isEmpty())
    screenshotOnceShown(mainWindow, commandLine.screenshotFile);
  return QApplication::exec();
}
