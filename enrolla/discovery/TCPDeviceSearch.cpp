/*
 * Listens on a UDP port for registers' announcements, parses each datagram into serial number,
 * IPv4 address and TCP port, and keeps one item per serial number. A new serial is appended and
 * reported through OnFound with its index; a known serial whose announcement differs replaces its
 * item and is reported through OnChanged; an identical repeat is ignored. The listen port is
 * shared by the whole process and read at each Start.
 */
#include "TCPDeviceSearch.h"

#include <QHostAddress>
#include <QNetworkDatagram>

#include <atomic>

namespace Enrolla {
namespace {

// Shared by every instance; a change reaches only sockets bound after it.
std::atomic<quint16> listenPort{AnnouncementPort};

// The text from one separator character after key, at or after from, up to the next ";";
// nothing without the key or the ";". end is set after the ";".
std::optional<QString> valueAfter(const QString& text, const QString& key, qsizetype from,
                                  qsizetype& end) {
  const qsizetype at = text.indexOf(key, from);
  if (at < 0) return std::nullopt;
  // The +1 skips one separator character whatever it is, so "SN=ABC;" and "SN:ABC;" both give
  // "ABC".
  const qsizetype start = at + key.size() + 1;
  const qsizetype stop = text.indexOf(u';', start);
  if (stop < 0) return std::nullopt;
  end = stop + 1;
  return text.mid(start, stop - start);
}

bool isIPv4(const QString& address) {
  QHostAddress parsed;
  return parsed.setAddress(address) && parsed.protocol() == QAbstractSocket::IPv4Protocol;
}

}  // namespace

std::optional<TTCPSearchItem> parseAnnouncement(QByteArrayView datagram) {
  // One character per byte, as the registers send plain ASCII.
  const QString text = QString::fromLatin1(datagram);
  qsizetype next = 0;
  // next is both the starting point and the out-parameter, so each key is searched after the
  // previous value's ";": the keys must come in the order SN, IP, port.
  const auto serial = valueAfter(text, QStringLiteral("SN"), next, next);
  if (!serial || serial->isEmpty()) return std::nullopt;
  const auto address = valueAfter(text, QStringLiteral("IP"), next, next);
  if (!address || !isIPv4(*address)) return std::nullopt;
  const QString portKey = QStringLiteral("port");
  const qsizetype portAt = text.indexOf(portKey, next);
  if (portAt < 0) return std::nullopt;
  bool ok = false;
  // The port is everything after one separator to the end of the datagram, trimmed; trailing text
  // makes the number fail and the announcement is dropped.
  const int port = text.mid(portAt + portKey.size() + 1).trimmed().toInt(&ok, 10);
  if (!ok || port < 1 || port > 65535) return std::nullopt;
  return TTCPSearchItem{*serial, *address, port};
}

TTCPSearchItem& TTCPSearchItems::Add(const TTCPSearchItem& item) {
  return FList.emplace_back(item);
}

int TTCPSearchItems::FindBySerial(const QString& serial) const {
  for (int index = 0; index < Count(); ++index)
    if (FList[std::size_t(index)].FSerial == serial) return index;
  return -1;
}

TTCPDeviceSearch::TTCPDeviceSearch(QObject* parent) : QObject(parent) {
  connect(&FServer, &QUdpSocket::readyRead, this, &TTCPDeviceSearch::ReadDatagrams);
}

std::optional<QString> TTCPDeviceSearch::Start() {
  // A socket already bound counts as success without rebinding, so a new listen port takes effect
  // only after Stop.
  if (FServer.state() == QAbstractSocket::BoundState) return std::nullopt;
  const quint16 port = ListenPort();
  // ShareAddress and ReuseAddressHint let other sockets bind the same UDP port as well.
  if (FServer.bind(QHostAddress::AnyIPv4, port,
                   QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
    return std::nullopt;
  return QStringLiteral("Поиск устройств в сети невозможен: порт UDP %1 не открыт (%2)")
      .arg(port)
      .arg(FServer.errorString());
}

void TTCPDeviceSearch::Stop() {
  FServer.close();
  // With the items cleared, the next Start reports every register anew through OnFound.
  FItems.Clear();
}

quint16 TTCPDeviceSearch::ListenPort() { return listenPort; }

void TTCPDeviceSearch::SetListenPort(quint16 port) { listenPort = port; }

void TTCPDeviceSearch::ReadDatagrams() {
  // Drains every pending datagram in one call; those that do not parse are dropped without a
  // signal.
  while (FServer.hasPendingDatagrams()) {
    const QNetworkDatagram datagram = FServer.receiveDatagram();
    if (const auto heard = parseAnnouncement(datagram.data())) Take(*heard);
  }
}

void TTCPDeviceSearch::Take(const TTCPSearchItem& heard) {
  const int known = FItems.FindBySerial(heard.FSerial);
  if (known < 0) {
    FItems.Add(heard);
    emit OnFound(FItems.Count() - 1);
    return;
  }
  // An announcement equal in every field to the stored item emits nothing.
  if (FItems[known] == heard) return;
  FItems[known] = heard;
  emit OnChanged(known);
}

}  // namespace Enrolla
