/*
 * Builds links from the connection properties. The factory chooses a serial, TCP or embedded link
 * by ConnectionType and returns null for types it cannot serve. The embedded maker is plugged in
 * from outside through plugInEmbeddedLink, and a mutex guards it. linkSettingsOf lists the
 * property values that decide a link of each type.
 */
#include "LinkFactory.h"

#include "SerialLink.h"
#include "TcpLink.h"

#include <mutex>
#include <utility>

namespace {

// Used when the caller leaves TCPConnectionTimeout at 0.
constexpr std::chrono::milliseconds defaultConnectTimeout{5000};

std::unique_ptr<Link> tcpLink(const PropertyBag& properties) {
  const QString host =
      properties.UseIPAddress() ? properties.IPAddress() : properties.ComputerName();
  // A timeout of 0 or below falls back to five seconds.
  const int connectTimeout = properties.TCPConnectionTimeout();
  return std::make_unique<TcpLink>(
      host, properties.TCPPort(),
      connectTimeout > 0 ? std::chrono::milliseconds(connectTimeout) : defaultConnectTimeout);
}

// The embedded link is plugged in while the program loads, before main: the two live in
// functions so that they exist before the first plug-in, whatever the order of loading.
std::mutex& embeddedLinkMutex() {
  static std::mutex mutex;
  return mutex;
}

EmbeddedLinkMaker& pluggedEmbeddedLink() {
  static EmbeddedLinkMaker maker;
  return maker;
}

EmbeddedLinkMaker embeddedLinkMaker() {
  const std::lock_guard lock(embeddedLinkMutex());
  // Copies the maker under the lock, so a plug-in running at the same moment cannot change it
  // mid-copy.
  return pluggedEmbeddedLink();
}

}  // namespace

std::vector<DriverValue> linkSettingsOf(const PropertyBag& p) {
  switch (p.ConnectionType()) {
    case connection::Serial:
      return {p.ConnectionType(), p.ComNumber(), p.BaudRate()};
    case connection::Tcp:
      return {p.ConnectionType(), p.UseIPAddress(), p.IPAddress(),
              p.ComputerName(),   p.TCPPort(),      p.TCPConnectionTimeout()};
    default:
      return {p.ConnectionType()};
  }
}

LinkFactory standardLinkFactory(const QString& embeddedStateDir) {
  return [embeddedStateDir,
          embedded = embeddedLinkMaker()](const PropertyBag& properties) -> std::unique_ptr<Link> {
    switch (properties.ConnectionType()) {
      case connection::Serial:
        return std::make_unique<SerialLink>(properties.ComNumber(), properties.BaudRate());
      case connection::Tcp:
        return tcpLink(properties);
      case connection::Embedded:
        return embedded ? embedded(embeddedStateDir) : nullptr;
      default:
        return nullptr;
    }
  };
}

EmbeddedLinkMaker plugInEmbeddedLink(EmbeddedLinkMaker maker) {
  const std::lock_guard lock(embeddedLinkMutex());
  // Returns the maker it replaces, which is empty if none was plugged in before.
  return std::exchange(pluggedEmbeddedLink(), std::move(maker));
}
