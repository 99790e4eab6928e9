#pragma once

#include <QString>

// A file the program reads at run time. In the build folder it lies where the build puts
// it, relative to the program's folder; installed, it lies under PREFIX/share with the
// program in PREFIX/bin. The build's place wins when it exists, so a program started from
// the build folder never reads an older installed copy; when neither exists the build's
// place is named, for the error the caller reports.
QString programFile(const QString& inBuild, const QString& installedUnderShare);
