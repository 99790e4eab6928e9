#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct SerialPortEntry;

namespace Enrolla {

// One serial port of the computer as the search lists it.
struct TSerialPortRec {
  QString Name;          // "COM" + ComNumber
  QString FriendlyName;  // what the system calls the device, then "(COMn)"
  QString HWStr;         // the hardware identifier: "USB\VID_xxxx&PID_xxxx" for a USB port
  std::int32_t ComNumber = -1;
  bool operator==(const TSerialPortRec&) const = default;
};

// What the system says of one device path: its description and, for a USB device, the
// vendor and product identifiers.
struct PortDescription {
  QString path;
  QString description;
  bool hasUsbIds = false;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
};

// The COM number in a friendly name: the number between the first "(COM" and the next
// ")"; -1 for a parallel port ("(LPT") and for a name without such a number.
std::int32_t ComNumberOfFriendlyName(const QString& friendlyName);

// The vendor and product identifiers in a hardware identifier ("vid_" and "pid_" followed
// by four hexadecimal digits, case ignored); 0 for one not found or not a number. The
// product is looked for only when the vendor was found.
struct UsbIds {
  std::uint16_t vid = 0;
  std::uint16_t pid = 0;
};
UsbIds UsbIdsOf(const QString& hwStr);

// A port the search leaves alone, so that no register command reaches it: any port of
// vendor 0E8D, whose chips drive phones and modems, and any port of product 2012, whoever
// made it.
bool IsSkippedBySearch(const TSerialPortRec& port);

// The records of the ports of a port map, in the map's order, described by what the system
// says of their paths (a port it says nothing of, a pseudo-terminal of the register's
// daemon say, is described by its path).
std::vector<TSerialPortRec> serialPortRecords(const std::vector<SerialPortEntry>& map,
                                              const std::vector<PortDescription>& descriptions);

// The serial ports of the computer: the control's port map, so that the ports a caller
// names by COM number are exactly these, described by the system's serial port list.
class TSerialPorts {
 public:
  void EnumPorts();
  int IndexOfComNumber(std::int32_t comNumber) const;
  int Count() const { return int(FList.size()); }
  const TSerialPortRec& operator[](int index) const { return FList.at(std::size_t(index)); }
  void Clear() { FList.clear(); }

 private:
  std::vector<TSerialPortRec> FList;
};

}  // namespace Enrolla
