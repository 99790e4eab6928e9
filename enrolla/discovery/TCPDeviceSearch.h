#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QUdpSocket>

#include <cstdint>
#include <optional>
#include <vector>

namespace Enrolla {

// What a register on the local network says of itself in a datagram: its serial number
// and the address and TCP port it answers on.
struct TTCPSearchItem {
  QString FSerial;
  QString FIP;
  std::int32_t FPort = 0;
  bool operator==(const TTCPSearchItem&) const = default;
};

// Reads an announcement "SN?<serial>;IP?<address>;?port?<port>", each ? any one character:
// nothing when a key or a ";" is missing, the serial is empty, the address is no IPv4
// address or the port is not a number from 1 to 65535.
std::optional<TTCPSearchItem> parseAnnouncement(QByteArrayView datagram);

// The registers heard, in the order they were first heard, one per serial number.
class TTCPSearchItems {
 public:
  TTCPSearchItem& Add(const TTCPSearchItem& item);
  // The index of the item with exactly this serial; -1 when none has it.
  int FindBySerial(const QString& serial) const;
  void Clear() { FList.clear(); }
  int Count() const { return int(FList.size()); }
  TTCPSearchItem& operator[](int index) { return FList.at(std::size_t(index)); }
  const TTCPSearchItem& operator[](int index) const { return FList.at(std::size_t(index)); }

 private:
  std::vector<TTCPSearchItem> FList;
};

// The UDP port registers announce themselves to.
constexpr quint16 AnnouncementPort = 16327;

// Listens for registers announcing themselves on the local network. Datagrams arrive on
// the thread that owns the listener (the interface's), so the items are touched there only.
class TTCPDeviceSearch : public QObject {
  Q_OBJECT

 public:
  explicit TTCPDeviceSearch(QObject* parent = nullptr);

  // Starts listening on every local address, sharing the port with other listeners; the
  // reason in Russian when the port cannot be bound.
  std::optional<QString> Start();
  // Stops listening and forgets the registers heard, so that the next start begins anew.
  void Stop();
  const TTCPSearchItems& Items() const { return FItems; }

  // The port listened on; tests and a second listener on the same machine change it.
  static quint16 ListenPort();
  static void SetListenPort(quint16 port);

 signals:
  // A register heard for the first time; index is its place in Items().
  void OnFound(int index);
  // A register heard before now announces another address or port.
  void OnChanged(int index);

 private:
  void ReadDatagrams();
  void Take(const TTCPSearchItem& heard);

  QUdpSocket FServer;
  TTCPSearchItems FItems;
};

}  // namespace Enrolla
