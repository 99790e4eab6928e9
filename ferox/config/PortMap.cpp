/*
 * Builds the table of COM numbers to serial device paths from two sources. One is the /dev devices
 * found now, unless the map file's SystemPorts is false; the other is the COMn entries of the
 * file's Ports group, which take precedence. serialPortMap merges them anew on every call, and
 * serialPortPath looks one number up in that result. registerSerialPort and unregisterSerialPort
 * edit only the file's entries: they check the number's range first and throw FeroxError when it
 * is out of range or the file cannot be written.
 */
#include "PortMap.h"

#include "FeroxError.h"
#include "FeroxPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <map>

namespace {

const QString portsGroup = QStringLiteral("Ports");
const QString systemPortsKey = QStringLiteral("SystemPorts");

// The numbered device files of one family (ttyS0, ttyS1...), in numeric order.
std::vector<QString> devicesOfFamily(const QString& family) {
  // Anchored on the family name, so ttyS matches ttyS10 but not ttySAC0. Keying the std::map by
  // number puts ttyS2 before ttyS10, which sorting by name would not.
  const QRegularExpression pattern(QStringLiteral("^%1(\\d+)$").arg(family));
  std::map<int, QString> byNumber;
  // QDir::System is needed because device files are not listed by the plain file filters.
  for (const QString& name : QDir(QStringLiteral("/dev")).entryList(QDir::System)) {
    const auto match = pattern.match(name);
    if (match.hasMatch()) byNumber.emplace(match.captured(1).toInt(), "/dev/" + name);
  }
  std::vector<QString> paths;
  for (const auto& [number, path] : byNumber) paths.push_back(path);
  return paths;
}

std::map<int, QString> systemPorts() {
  std::map<int, QString> ports;
  int next = MinComNumber;
  for (const QString& path : devicesOfFamily(QStringLiteral("ttyS"))) {
    // A ttyS device takes its own number plus one: ttyS0 is COM1 and ttyS3 is COM4.
    const int number = QFileInfo(path).fileName().mid(4).toInt() + 1;
    ports.emplace(number, path);
    // USB and ACM devices take the numbers after the highest ttyS one. With ttyS0 and ttyS3
    // present, ttyUSB0 becomes COM5 and ttyACM0 COM6; with no ttyS device, they start at
    // MinComNumber.
    next = std::max(next, number + 1);
  }
  for (const QString& family : {QStringLiteral("ttyUSB"), QStringLiteral("ttyACM")})
    for (const QString& path : devicesOfFamily(family)) ports.emplace(next++, path);
  return ports;
}

std::map<int, QString> explicitPorts(QSettings& map) {
  std::map<int, QString> ports;
  map.beginGroup(portsGroup);
  const QRegularExpression key(QStringLiteral("^COM(\\d+)$"),
                               QRegularExpression::CaseInsensitiveOption);
  for (const QString& name : map.childKeys()) {
    const auto match = key.match(name);
    const QString path = map.value(name).toString();
    // Keys other than COMn (in any case) and empty paths are skipped, and numbers outside
    // MinComNumber..MaxComNumber are dropped.
    if (!match.hasMatch() || path.isEmpty()) continue;
    const int number = match.captured(1).toInt();
    if (number >= MinComNumber && number <= MaxComNumber) ports[number] = path;
  }
  map.endGroup();
  return ports;
}

QString comKey(int comNumber) { return portsGroup + QStringLiteral("/COM%1").arg(comNumber); }

void checkComNumber(int comNumber) {
  if (comNumber < MinComNumber || comNumber > MaxComNumber)
    throw FeroxError(QStringLiteral("Номер COM-порта %1 вне диапазона %2..%3")
                         .arg(comNumber)
                         .arg(MinComNumber)
                         .arg(MaxComNumber));
}

void writeMap(QSettings& map) {
  // sync writes the file now, so a write error shows in the status here instead of going
  // unnoticed.
  map.sync();
  if (map.status() != QSettings::NoError)
    throw FeroxError(QStringLiteral("Не удалось записать карту портов %1").arg(map.fileName()));
}

}  // namespace

std::vector<SerialPortEntry> serialPortMap() {
  QSettings map(portMapFile(), QSettings::IniFormat);
  std::map<int, QString> ports;
  // The scan of /dev is on unless SystemPorts is set to false.
  if (map.value(systemPortsKey, true).toBool()) ports = systemPorts();
  for (const auto& [number, explicitPath] : explicitPorts(map)) {
    // A lambda cannot capture a structured binding in every compiler we build with.
    const QString& path = explicitPath;
    // An explicitly given path is removed from whatever number the scan gave it, so one device
    // never appears under two numbers. The explicit number then replaces any device the scan put
    // there.
    std::erase_if(ports, [&path](const auto& entry) { return entry.second == path; });
    ports[number] = path;
  }
  std::vector<SerialPortEntry> entries;
  for (const auto& [number, path] : ports) entries.push_back({number, path});
  return entries;
}

std::optional<QString> serialPortPath(int comNumber) {
  // The whole map is rebuilt for each lookup, so a number is found only if it is mapped at this
  // moment.
  for (const SerialPortEntry& entry : serialPortMap())
    if (entry.comNumber == comNumber) return entry.path;
  return std::nullopt;
}

void registerSerialPort(int comNumber, const QString& path) {
  checkComNumber(comNumber);
  QSettings map(portMapFile(), QSettings::IniFormat);
  map.setValue(comKey(comNumber), path);
  writeMap(map);
}

void unregisterSerialPort(int comNumber) {
  checkComNumber(comNumber);
  QSettings map(portMapFile(), QSettings::IniFormat);
  map.remove(comKey(comNumber));
  writeMap(map);
}
