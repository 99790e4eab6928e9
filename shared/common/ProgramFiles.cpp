/*
 * Picks between a file's place beside the built program and its installed place, preferring the
 * build's.
 */
#include "ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString programFile(const QString& inBuild, const QString& installedUnderShare) {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  const QString built = programFolder.filePath(inBuild);
  if (QFileInfo::exists(built)) return built;
  // cleanPath folds "bin/.." away, so /usr/bin/../share/x becomes /usr/share/x.
  const QString installed =
      QDir::cleanPath(programFolder.filePath(QStringLiteral("../share/") + installedUnderShare));
  return QFileInfo::exists(installed) ? installed : built;
}
