/*
 * Writes the profile id as [Device] Profile into the state folder's register.ini after making the
 * folder, returning the error text or empty.
 */
#include "ModelChoice.h"

#include "IniEdit.h"
#include "RegisterSettings.h"

#include <QDir>

QString chooseModel(const QString& stateDir, const QString& profileId) {
  if (!QDir().mkpath(stateDir)) return QStringLiteral("папка не создаётся");
  QString error;
  if (!ini_edit::write(settingsFilePath(stateDir),
                       {{QStringLiteral("Device"), QStringLiteral("Profile"), profileId}}, error))
    return error;
  return {};
}
