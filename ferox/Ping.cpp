/*
 * Measures how long a TCP connection to the host and port in the URL property takes to open.
 * targetOf pulls the host and port out of the text, TcpLink makes the connection, and the outcome
 * goes into PingResult and PingTime.
 */
#include "Ping.h"

#include "ResultCodes.h"
#include "TcpLink.h"

#include <QUrl>

#include <chrono>
#include <optional>

namespace {

constexpr std::chrono::milliseconds pingTimeout{3000};
constexpr int httpPort = 80;
constexpr int httpsPort = 443;

struct Target {
  QString host;
  int port = httpPort;
};

std::optional<Target> targetOf(const QString& text) {
  const QString trimmed = text.trimmed();
  const QUrl url = trimmed.contains(QStringLiteral("://"))
                       ? QUrl(trimmed, QUrl::StrictMode)
                       : QUrl(QStringLiteral("ping://") + trimmed, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const int defaultPort = url.scheme() == u"https" ? httpsPort : httpPort;
  return Target{url.host(), url.port(defaultPort)};
}

}  // namespace

std::int32_t ping(PropertyBag& properties, QString& reason) {
  const std::optional<Target> target = targetOf(properties.URL());
  if (!target) {
    reason = QStringLiteral("в URL \"%1\" не указан узел").arg(properties.URL());
    return result::InvalidParameters;
  }
  TcpLink link(target->host, target->port, pingTimeout);
  const auto started = std::chrono::steady_clock::now();
  const std::int32_t code = link.open();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  link.close();
  properties.setPingResult(code);
  // Only the time spent in open is counted; a failed connection reports 0.
  properties.setPingTime(code == result::Ok ? std::int32_t(took.count()) : 0);
  return code;
}
