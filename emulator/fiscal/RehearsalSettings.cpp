/*
 * Rehearsal service commands that write keys of the settings file through ini_edit and then update
 * the in-memory settings to match. Each command validates its input first and writes the file
 * next. It changes memory only after a successful save, so a failed write leaves both unchanged
 * and returns StorageFailure.
 */
#include "RehearsalSettings.h"

#include "Device.h"
#include "IniEdit.h"
#include "ModelProfile.h"
#include "RegisterSettings.h"
#include "ResultCodes.h"
#include "Storage.h"
#include "StorageLifecycle.h"

#include <QDebug>
#include <QRegularExpression>

namespace fiscal::rehearsal {
namespace {

bool save(const Device& device, const std::vector<ini_edit::Value>& values) {
  QString error;
  // Writes the listed section and key values into the settings file in the device's folder. On
  // failure, the editor's message is logged with a prefix.
  if (ini_edit::write(settingsFilePath(device.folder), values, error)) return true;
  qWarning().noquote() << QStringLiteral("Виртуальная ККТ: %1").arg(error);
  return false;
}

}  // namespace

std::int32_t setOfd(Device& device, bool enabled, int delaySeconds,
                    std::optional<FiscalStorageSettings::OfdMode> mode) {
  // Delays from 0 to MaxOfdDelaySeconds are accepted, both limits included.
  if (delaySeconds < 0 || delaySeconds > MaxOfdDelaySeconds) return result::InvalidParameters;
  const QString section = QStringLiteral("OFD");
  std::vector<ini_edit::Value> values = {
      {section, QStringLiteral("Enabled"), enabled ? u"true"_qs : u"false"_qs},
      {section, QStringLiteral("DelaySeconds"), QString::number(delaySeconds)}};
  // Mode is written only when it is given. Otherwise the file and memory keep the current mode.
  if (mode)
    values.push_back(
        {section, QStringLiteral("Mode"),
         *mode == FiscalStorageSettings::OfdMode::Network ? u"network"_qs : u"simulated"_qs});
  if (!save(device, values)) return result::StorageFailure;
  device.fiscal.settings.ofdEnabled = enabled;
  device.fiscal.settings.ofdDelaySeconds = delaySeconds;
  if (mode) device.fiscal.settings.ofdMode = *mode;
  return result::Ok;
}

std::int32_t installReplacement(Device& device, const QString& serial, QString& installed) {
  static const QRegularExpression serialPattern(QStringLiteral("^\\d{16}$"));
  const QString chosen = serial.isEmpty() ? newStorageSerial() : serial;
  // A serial must have exactly 16 digits. The check applies to a made-up serial too, and so does
  // the refusal of one the register has used before.
  if (!serialPattern.match(chosen).hasMatch() || storageSerialUsed(device, chosen))
    return result::InvalidParameters;
  if (!save(device, {{QStringLiteral("FiscalStorage"), QStringLiteral("Replace"), chosen}}))
    return result::StorageFailure;
  device.fiscal.settings.replace = chosen;
  // The setting is updated before prepareStorage, which must then report the chosen serial.
  // installed is set only on success.
  if (!prepareStorage(device) || Storage(device).serial() != chosen) return result::StorageFailure;
  installed = chosen;
  return result::Ok;
}

std::int32_t setModel(Device& device, const QString& profileId) {
  if (!findProfile(profileId)) return result::InvalidParameters;
  // Only the file changes here; the in-memory profile is left as it is.
  if (!save(device, {{QStringLiteral("Device"), QStringLiteral("Profile"), profileId}}))
    return result::StorageFailure;
  return result::Ok;
}

}  // namespace fiscal::rehearsal
