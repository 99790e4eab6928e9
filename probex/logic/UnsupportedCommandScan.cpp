/*
 * Sends each command code through ExchangeBytes and reports it according to the result code.
 */
#include "UnsupportedCommandScan.h"

#include "ResultCodes.h"

namespace {

constexpr int lastCommandCode = 255;
constexpr int skippedCommandCode = 0x16;

}  // namespace

QString lowerHexCode(std::int32_t code) {
  return QStringLiteral("%1").arg(std::uint32_t(code), 2, 16, QLatin1Char('0'));
}

void scanUnsupportedCommands(TFerox& driver, const std::function<bool()>& stopRequested,
                             const std::function<void(const QString& line)>& report) {
  for (int code = 0; code <= lastCommandCode && !stopRequested(); ++code) {
    if (code == skippedCommandCode) continue;
    // Binary conversion is set again before every exchange, and the code goes out as its two-digit
    // hex text.
    driver.setBinaryConversion(1);
    driver.setTransferBytes(lowerHexCode(code));
    const std::int32_t result = driver.ExchangeBytes();
    if (result == result::NotSupported) report(lowerHexCode(code));
    // A negative result is written as its 32-bit pattern: -1 shows as "ffffffff".
    if (result < 0) {
      report(QStringLiteral("Error: ") + lowerHexCode(result));
      return;
    }
  }
}
