/*
 * Entry point of the console: parses the command line, then builds a driver over a control whose
 * links use the state folder when one is given. It optionally connects to a device and chooses an
 * embedded model, then runs the script from a file or from standard input. A request for help
 * prints the usage text; a bad command line prints the error with the usage text.
 */
#include "CliOptions.h"
#include "DeviceConnection.h"
#include "EmbeddedModel.h"
#include "FeroxControl.h"
#include "FeroxError.h"
#include "ScriptExecution.h"

#include <QCoreApplication>

#include <iostream>

namespace {

std::unique_ptr<IFerox> makeControl(const QString& stateDir) {
  // An empty state folder leaves the control with its default links.
  if (stateDir.isEmpty()) return std::make_unique<FeroxControl>();
  return std::make_unique<FeroxControl>(standardLinkFactory(stateDir));
}

int run(const CliOptions& options) {
  TFerox driver(makeControl(options.stateDir));
  std::optional<DeviceConnection> connection;
  // The connection exists only when a device was named, and as a local of run it stays open for
  // the whole script.
  if (options.device) connection.emplace(driver, *options.device);
  if (!options.model.isEmpty()) chooseEmbeddedModel(driver, options.stateDir, options.model);
  ScriptRunner runner(driver.control(), std::cout);
  // The script name "-" reads the script from standard input.
  if (options.script == u"-") return runScriptStream(std::cin, runner, std::cerr);
  return runScriptFile(options.script, runner, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const ParsedCliOptions parsed = parseCliOptions(application.arguments().mid(1));
  if (!parsed.options) {
    // No options and no error means help was asked for, which counts as success.
    if (parsed.error.isEmpty()) {
      std::cout << cliUsage().toStdString();
      return exit_code::Success;
    }
    std::cerr << QStringLiteral("ferox-cli: %1\n\n%2").arg(parsed.error, cliUsage()).toStdString();
    return exit_code::ScriptError;
  }
  try {
    return run(*parsed.options);
  } catch (const FeroxError& error) {
    std::cerr << "ferox-cli: " << error.message().toStdString() << std::endl;
    return exit_code::ScriptError;
  }
}
