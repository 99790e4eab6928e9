/*
 * Builds the search's list of serial ports by pairing each entry of the control's port map with
 * what QSerialPortInfo reports for the same path. It also parses COM numbers out of friendly names
 * and USB identifiers out of hardware strings. Each record's friendly name is composed first and
 * its COM number parsed back from it, so number and text agree, and entries whose number does not
 * parse are dropped. TSerialPorts holds the last list built, which only EnumPorts refreshes.
 */
#include "SerialPorts.h"

#include "PortMap.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace Enrolla {
namespace {

// The four characters after key, read as a hexadecimal number; 0 when they are not one.
std::uint16_t hexAfter(const QString& text, qsizetype keyAt, qsizetype keyLength) {
  bool ok = false;
  // Fewer than four characters still parse: "vid_1a" at the end of the text gives 0x1A, while
  // "vid_12&P" fails and gives 0.
  const uint value = text.mid(keyAt + keyLength, 4).toUInt(&ok, 16);
  return ok ? std::uint16_t(value) : 0;
}

QString hardwareId(const PortDescription& description) {
  // Without USB identifiers the hardware identifier is the path itself.
  if (!description.hasUsbIds) return description.path;
  // Vendor 0x0e8d and product 0x2012 give "USB\VID_0E8D&PID_2012": each field is padded to four
  // digits, then the whole text is upper-cased.
  return QStringLiteral("USB\\VID_%1&PID_%2")
      .arg(description.vendorId, 4, 16, QLatin1Char('0'))
      .arg(description.productId, 4, 16, QLatin1Char('0'))
      .toUpper();
}

std::vector<PortDescription> systemPortDescriptions() {
  std::vector<PortDescription> descriptions;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    descriptions.push_back({info.systemLocation(), info.description(),
                            info.hasVendorIdentifier() && info.hasProductIdentifier(),
                            info.vendorIdentifier(), info.productIdentifier()});
  return descriptions;
}

}  // namespace

std::int32_t ComNumberOfFriendlyName(const QString& friendlyName) {
  // Checked first, so a name holding both "(LPT" and "(COM" is rejected.
  if (friendlyName.contains(QStringLiteral("(LPT"))) return -1;
  const QString opening = QStringLiteral("(COM");
  const qsizetype start = friendlyName.indexOf(opening);
  if (start < 0) return -1;
  const qsizetype digits = start + opening.size();
  const qsizetype end = friendlyName.indexOf(u')', digits);
  if (end < 0) return -1;
  bool ok = false;
  // "USB Serial (COM12)" gives 12; "(COM)" leaves nothing to parse and gives -1, and "(COM-3)"
  // parses to -3, which the range check turns into -1.
  const int number = friendlyName.mid(digits, end - digits).toInt(&ok, 10);
  return ok && number >= 0 ? number : -1;
}

UsbIds UsbIdsOf(const QString& hwStr) {
  UsbIds ids;
  // Case is ignored, and the product is looked for from the start of the text, not after the
  // vendor.
  const qsizetype vid = hwStr.indexOf(QStringLiteral("vid_"), 0, Qt::CaseInsensitive);
  if (vid < 0) return ids;
  ids.vid = hexAfter(hwStr, vid, 4);
  const qsizetype pid = hwStr.indexOf(QStringLiteral("pid_"), 0, Qt::CaseInsensitive);
  if (pid >= 0) ids.pid = hexAfter(hwStr, pid, 4);
  return ids;
}

bool IsSkippedBySearch(const TSerialPortRec& port) {
  constexpr std::uint16_t PhoneVendor = 0x0E8D;
  constexpr std::uint16_t ModemProduct = 0x2012;
  const UsbIds ids = UsbIdsOf(port.HWStr);
  // Either identifier alone is enough; a port with no identifiers has 0 for both and matches
  // neither.
  return ids.vid == PhoneVendor || ids.pid == ModemProduct;
}

std::vector<TSerialPortRec> serialPortRecords(const std::vector<SerialPortEntry>& map,
                                              const std::vector<PortDescription>& descriptions) {
  std::vector<TSerialPortRec> records;
  for (const SerialPortEntry& entry : map) {
    const auto described = std::ranges::find(descriptions, entry.path, &PortDescription::path);
    // A path the system does not report is described by an empty description and no USB
    // identifiers.
    const PortDescription description =
        described != descriptions.end() ? *described : PortDescription{entry.path, {}};
    const QString shownName =
        description.description.isEmpty() ? entry.path : description.description;
    TSerialPortRec record;
    record.FriendlyName = QStringLiteral("%1 (COM%2)").arg(shownName).arg(entry.comNumber);
    // A map entry with a negative number, say -1, gives "(COM-1)", which parses to -1, so the
    // record is dropped below.
    record.ComNumber = ComNumberOfFriendlyName(record.FriendlyName);
    record.Name = QStringLiteral("COM%1").arg(record.ComNumber);
    record.HWStr = hardwareId(description);
    if (record.ComNumber >= 0) records.push_back(record);
  }
  return records;
}

void TSerialPorts::EnumPorts() {
  // Replaces the whole list with the current map and system descriptions.
  FList = serialPortRecords(serialPortMap(), systemPortDescriptions());
}

int TSerialPorts::IndexOfComNumber(std::int32_t comNumber) const {
  const auto found = std::ranges::find(FList, comNumber, &TSerialPortRec::ComNumber);
  // The index of the first record with this number, or -1 when there is none.
  return found == FList.end() ? -1 : int(found - FList.begin());
}

}  // namespace Enrolla
