#include "TCPDeviceSearch.h"

#include <QHostAddress>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hands arbitrary datagrams to the reader of the registers' network announcements. What
// it takes must be a register one could connect to: a serial, an IPv4 address, a port in
// range; and the same datagram must read the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView datagram(reinterpret_cast<const char*>(data), qsizetype(size));
  const auto heard = Enrolla::parseAnnouncement(datagram);
  if (!heard) return 0;
  QHostAddress address;
  if (heard->FSerial.isEmpty() || heard->FSerial.contains(u';')) std::abort();
  if (!address.setAddress(heard->FIP) || address.protocol() != QAbstractSocket::IPv4Protocol)
    std::abort();
  if (heard->FPort < 1 || heard->FPort > 65535) std::abort();
  if (Enrolla::parseAnnouncement(datagram) != heard) std::abort();
  return 0;
}
