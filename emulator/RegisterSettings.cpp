/*
 * Reads register.ini into RegisterSettings and notices when the file changes. loadRegisterSettings
 * starts from the defaults and hands the open QSettings to one reader per section. Most readers
 * overwrite a setting only with a value that parses and lies in range; otherwise they keep the
 * current value and add a line to problems. SettingsFile::reloadIfChanged compares the file's stat
 * fingerprint with the last one seen and loads again only when they differ.
 */
#include "RegisterSettings.h"

#include "ModelProfile.h"
#include "BusyRetry.h"
#include "ResultCodes.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <sys/stat.h>

namespace {

// Case and surrounding spaces do not count, so " Yes " is true. An absent key returns the fallback
// silently. "on" adds a problem and returns the fallback.
bool readFlag(const QSettings& ini, const char* key, bool fallback, QStringList& problems) {
  const QVariant value = ini.value(QLatin1String(key));
  if (!value.isValid()) return fallback;
  const QString text = value.toString().trimmed().toLower();
  if (text == u"true" || text == u"1" || text == u"yes") return true;
  if (text == u"false" || text == u"0" || text == u"no") return false;
  problems << QStringLiteral("%1: \"%2\" не является логическим значением")
                  .arg(QLatin1String(key), value.toString());
  return fallback;
}

// The bounds are inclusive. "12a" fails toInt, and "70000" for 0 to 60000 is out of range; both
// add a problem and return the fallback.
int readNumber(const QSettings& ini, const char* key, int fallback, int min, int max,
               QStringList& problems) {
  const QVariant value = ini.value(QLatin1String(key));
  if (!value.isValid()) return fallback;
  bool ok = false;
  const int number = value.toString().trimmed().toInt(&ok);
  if (ok && number >= min && number <= max) return number;
  problems << QStringLiteral("%1: \"%2\" не является числом от %3 до %4")
                  .arg(QLatin1String(key), value.toString())
                  .arg(min)
                  .arg(max);
  return fallback;
}

using OfdMode = FiscalStorageSettings::OfdMode;

OfdMode readOfdMode(const QSettings& ini, OfdMode fallback, QStringList& problems) {
  const QVariant value = ini.value(QStringLiteral("OFD/Mode"));
  if (!value.isValid()) return fallback;
  const QString text = value.toString().trimmed().toLower();
  if (text == u"simulated") return OfdMode::Simulated;
  if (text == u"network") return OfdMode::Network;
  problems
      << QStringLiteral("OFD/Mode: \"%1\" не является simulated или network").arg(value.toString());
  return fallback;
}

// An empty or missing Device/Profile keeps the default profile. A name findProfile does not know
// is reported and also leaves it unchanged.
void readDevice(const QSettings& ini, RegisterSettings& settings, QStringList& problems) {
  settings.withoutSerialNumber =
      readFlag(ini, "Device/WithoutSerialNumber", settings.withoutSerialNumber, problems);
  const QString profile = ini.value(QStringLiteral("Device/Profile")).toString().trimmed();
  if (profile.isEmpty()) return;
  if (findProfile(profile)) {
    settings.profile = profile;
    return;
  }
  problems << QStringLiteral("Device/Profile: модель \"%1\" неизвестна").arg(profile);
}

void readPrinter(const QSettings& ini, PrinterSettings& printer, QStringList& problems) {
  printer.receiptPaper = readFlag(ini, "Printer/ReceiptPaper", printer.receiptPaper, problems);
  printer.journalPaper = readFlag(ini, "Printer/JournalPaper", printer.journalPaper, problems);
  printer.coverOpen = readFlag(ini, "Printer/CoverOpen", printer.coverOpen, problems);
}

void readNetwork(const QSettings& ini, NetworkSettings& network, QStringList& problems) {
  network.dhcpState = readNumber(ini, "Network/DHCPState", network.dhcpState, 0, 255, problems);
}

void readFaults(const QSettings& ini, FaultSettings& faults, QStringList& problems) {
  // Taken as written, without a check; a missing key gives an empty name.
  faults.method = ini.value(QStringLiteral("Faults/Method")).toString().trimmed();
  faults.methodResult = readNumber(ini, "Faults/Result", faults.methodResult, -255, 255, problems);
  // A number in range is still refused unless isBusyResult accepts it, and the busy code then
  // stays as it was. An out-of-range number makes readNumber report it and return the current
  // code, which is then checked as well.
  const int busyCode = readNumber(ini, "Faults/BusyCode", faults.busyCode, 0, 255, problems);
  if (isBusyResult(busyCode))
    faults.busyCode = busyCode;
  else
    problems << QStringLiteral("Faults/BusyCode: допустимы только коды 80 и 75");
  faults.busyCount = readNumber(ini, "Faults/BusyCount", faults.busyCount, 0, 1000000, problems);
  faults.latencyMs = readNumber(ini, "Faults/LatencyMs", faults.latencyMs, 0, 60000, problems);
  faults.dropLink = readFlag(ini, "Faults/DropLink", faults.dropLink, problems);
}

void readFiscalStorage(const QSettings& ini, FiscalStorageSettings& storage,
                       QStringList& problems) {
  storage.fresh = readFlag(ini, "FiscalStorage/Fresh", storage.fresh, problems);
  storage.debug = readFlag(ini, "FiscalStorage/Debug", storage.debug, problems);
  storage.replace = ini.value(QStringLiteral("FiscalStorage/Replace")).toString().trimmed();
  storage.documentCapacity = readNumber(ini, "FiscalStorage/DocumentCapacity",
                                        storage.documentCapacity, 1, 1000000, problems);
  storage.ofdEnabled = readFlag(ini, "OFD/Enabled", storage.ofdEnabled, problems);
  storage.ofdMode = readOfdMode(ini, storage.ofdMode, problems);
  storage.ofdDelaySeconds =
      readNumber(ini, "OFD/DelaySeconds", storage.ofdDelaySeconds, 0, MaxOfdDelaySeconds, problems);
  // Two checks apply. readNumber bounds the value to 0 to 255, then only 0, 1 and 255 are kept, so
  // 2 passes the first check and is refused by the second.
  const int osu = readNumber(ini, "FiscalStorage/OSUSupport", storage.osuSupport, 0, 255, problems);
  if (osu == 0 || osu == 1 || osu == 255)
    storage.osuSupport = osu;
  else
    problems << QStringLiteral("FiscalStorage/OSUSupport: допустимы только 0, 1 и 255");
  storage.keyServiceReachable =
      readFlag(ini, "KeyService/Reachable", storage.keyServiceReachable, problems);
  storage.keyGeneration =
      readNumber(ini, "KeyService/Generation", storage.keyGeneration, 0, 1000000, problems);
  storage.keysPerGeneration =
      readNumber(ini, "KeyService/KeyCount", storage.keysPerGeneration, 0, 2, problems);
}

void readMarkingService(const QSettings& ini, MarkingServiceSettings& service,
                        QStringList& problems) {
  service.reachable = readFlag(ini, "MarkingService/Reachable", service.reachable, problems);
  service.delayMs = readNumber(ini, "MarkingService/DelayMs", service.delayMs, 0,
                               MaxMarkingServiceDelayMs, problems);
  service.timeoutMs = readNumber(ini, "MarkingService/TimeoutMs", service.timeoutMs, 0,
                                 MaxMarkingServiceDelayMs, problems);
  service.replyCode =
      readNumber(ini, "MarkingService/ReplyCode", service.replyCode, 0, 254, problems);
  service.reason = readNumber(ini, "MarkingService/Reason", service.reason, 0, 255, problems);
  service.statusCorrect =
      readFlag(ini, "MarkingService/StatusCorrect", service.statusCorrect, problems);
}

std::optional<std::tuple<std::int64_t, std::int64_t, std::uint64_t>> fingerprintOf(
    const QString& path) {
  // A failed stat, for instance on a missing file, gives no fingerprint at all.
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  // The time is taken in nanoseconds: tv_sec 1 and tv_nsec 500000000 give 1500000000.
  return std::tuple{std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                    std::int64_t(info.st_size), std::uint64_t(info.st_ino)};
}

}  // namespace

QString settingsFilePath(const QString& stateDir) {
  return QDir(stateDir).filePath(QStringLiteral("register.ini"));
}

LoadedSettings loadRegisterSettings(const QString& path) {
  LoadedSettings loaded;
  // A missing file is not a problem: the defaults come back with an empty problem list.
  if (!QFile::exists(path)) return loaded;
  const QSettings ini(path, QSettings::IniFormat);
  if (ini.status() != QSettings::NoError) {
    loaded.problems << QStringLiteral("%1: файл не читается").arg(path);
    return loaded;
  }
  // All readers write into the same LoadedSettings. The marking service comes after the rest of
  // the fiscal storage section and goes into its member.
  readDevice(ini, loaded.settings, loaded.problems);
  readPrinter(ini, loaded.settings.printer, loaded.problems);
  readNetwork(ini, loaded.settings.network, loaded.problems);
  readFaults(ini, loaded.settings.faults, loaded.problems);
  readFiscalStorage(ini, loaded.settings.fiscalStorage, loaded.problems);
  readMarkingService(ini, loaded.settings.fiscalStorage.markingService, loaded.problems);
  return loaded;
}

std::optional<LoadedSettings> SettingsFile::reloadIfChanged() {
  const auto fingerprint = fingerprintOf(path_);
  // The first call always loads, because looked_ is still false. Later calls load when the
  // fingerprint differs, including a file appearing or vanishing, which compares a value with
  // none. A vanished file loads as the defaults.
  if (looked_ && fingerprint == fingerprint_) return std::nullopt;
  looked_ = true;
  // The fingerprint is kept before the file is read. A file that cannot be read is therefore not
  // read again until it changes.
  fingerprint_ = fingerprint;
  return loadRegisterSettings(path_);
}
