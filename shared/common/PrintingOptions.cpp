/*
 * Checks the command line for options that only print something, before any screen is needed.
 */
#include "PrintingOptions.h"

bool asksOnlyToPrint(int argc, char** argv, const QStringList& ownPrintingOptions) {
  static const QStringList printing = {QStringLiteral("--help"),    QStringLiteral("-h"),
                                       QStringLiteral("-?"),        QStringLiteral("--help-all"),
                                       QStringLiteral("--version"), QStringLiteral("-v")};
  // Starts at 1 to skip the program's name; matching is exact, so "--help=x" or combined flags do
  // not count.
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (printing.contains(argument) || ownPrintingOptions.contains(argument)) return true;
  }
  return false;
}
