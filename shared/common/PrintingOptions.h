#pragma once

#include <QStringList>

// Whether the command line asks only for something printed (--help, --version, or one of
// the program's own printing options): such a run needs no screen, so the program answers
// it without the windowing system (over ssh, in a script, on a server).
bool asksOnlyToPrint(int argc, char** argv, const QStringList& ownPrintingOptions = {});
