/*
 * Resolves where the settings store and locale.ini live, under either the current user's folders
 * or one profile folder, and where the translation catalogues are. forProfile creates the profile
 * folder before any object uses it. openSettings returns a new store on each call. commitSettings
 * turns a failed sync into a FeroxError that names the file.
 */
#include "ProbexPaths.h"

#include "FeroxError.h"
#include "ProgramFiles.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString SettingsOrganisation = QStringLiteral("Kelvara");
const QString SettingsKey = QStringLiteral("Tests/Ferox/A4/Param");
const QString DriverFolder = QStringLiteral("Vortan/Ferox");

}  // namespace

// The catalogues beside the program in the build, in the system's locale folder once
// installed (PREFIX/share/locale/en/LC_MESSAGES/Probex.mo).
ProbexPaths::ProbexPaths()
    : FCatalogueFolder(programFile(QStringLiteral("locale"), QStringLiteral("locale"))) {}

// Delegating to the default constructor keeps the default catalogue folder. The profile path is
// made absolute, so a relative folder keeps pointing to the same place if the working directory
// changes later.
ProbexPaths::ProbexPaths(const QString& profileFolder) : ProbexPaths() {
  FProfileFolder = QDir(profileFolder).absolutePath();
}

ProbexPaths ProbexPaths::forProfile(const QString& folder) {
  // An empty folder means the user's own folders, and nothing is created on disk.
  if (folder.isEmpty()) return {};
  if (!QDir().mkpath(folder))
    throw FeroxError(QStringLiteral("Не удалось создать папку профиля \"%1\"").arg(folder));
  return ProbexPaths(folder);
}

std::unique_ptr<QSettings> ProbexPaths::openSettings() const {
  if (FProfileFolder.isEmpty())
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       SettingsOrganisation, SettingsKey);
  // The INI path repeats the organisation and key below the profile folder, so every form's values
  // share one file per profile.
  return std::make_unique<QSettings>(
      QDir(FProfileFolder).filePath(SettingsOrganisation + '/' + SettingsKey + ".ini"),
      QSettings::IniFormat);
}

void ProbexPaths::commitSettings(QSettings& settings) {
  settings.sync();
  if (settings.status() != QSettings::NoError)
    throw FeroxError(
        QStringLiteral("Не удалось сохранить настройки в \"%1\"").arg(settings.fileName()));
}

QString ProbexPaths::localeIniPath() const {
  // Without a profile, locale.ini goes under the system's per-user generic data folder.
  const QString base = FProfileFolder.isEmpty()
                           ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           : FProfileFolder;
  return QDir(base).filePath(DriverFolder + QStringLiteral("/locale.ini"));
}
