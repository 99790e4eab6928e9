/*
 * Turns the --device text into an embedded, TCP or serial choice, or into an error text. The
 * "tcp:" and "serial:" prefixes (4 and 7 characters) are cut off before parseHostPort or
 * parseLineWithSpeed reads the rest. A serial speed must appear in baudRateTable and is stored as
 * its index in that table, not in bits per second.
 */
#include "DeviceChoice.h"

#include "BaudRates.h"
#include "LineSpeed.h"

#include <QStringList>

#include <algorithm>

namespace {

ParsedDeviceChoice refusedChoice(const QString& error) { return {std::nullopt, error}; }

QString supportedSpeeds() {
  QStringList speeds;
  for (const int speed : baudRateTable) speeds << QString::number(speed);
  return speeds.join(QStringLiteral(", "));
}

ParsedDeviceChoice parseSerial(QStringView text) {
  const auto line = parseLineWithSpeed(text);
  if (!line)
    return refusedChoice(
        QStringLiteral("после serial: нужен путь к устройству и, через @, скорость"));
  // Without "@speed" the rate code stays empty.
  SerialDevice serial{line->line, std::nullopt};
  if (line->bitsPerSecond) {
    const auto found = std::ranges::find(baudRateTable, *line->bitsPerSecond);
    if (found == baudRateTable.end())
      return refusedChoice(QStringLiteral("скорость %1 не поддерживается; допустимы %2")
                               .arg(*line->bitsPerSecond)
                               .arg(supportedSpeeds()));
    // The table index becomes the code, so a speed found at the third entry gives code 2.
    serial.baudRateCode = int(found - baudRateTable.begin());
  }
  return {serial, {}};
}

}  // namespace

ParsedDeviceChoice parseDeviceChoice(QStringView text) {
  // Only the exact word matches; "embedded:" or "Embedded" falls to the error at the end.
  if (text == u"embedded") return {EmbeddedDevice{}, {}};
  if (text.startsWith(u"tcp:")) {
    const auto endpoint = parseHostPort(text.sliced(4));
    if (!endpoint)
      return refusedChoice(QStringLiteral("после tcp: нужны адрес и порт: tcp:127.0.0.1:7778"));
    return {TcpDevice{*endpoint}, {}};
  }
  if (text.startsWith(u"serial:")) return parseSerial(text.sliced(7));
  return refusedChoice(QStringLiteral("устройство \"%1\" не распознано; допустимы embedded, "
                                      "tcp:АДРЕС:ПОРТ, serial:ПУТЬ[@СКОРОСТЬ]")
                           .arg(text));
}
