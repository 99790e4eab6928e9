#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

// Texts the status reports show for the driver's values.
namespace StatusTexts {

// The serial number, or "не введен" when the register has none.
QString serialNumberText(const QString& serialNumber);
// The taxpayer number, or "не задан" when none is set.
QString innText(const QString& inn);
// The interface the register is connected through (PortNumber).
QString connectionInterfaceText(std::int32_t portNumber);
// The type of the last fiscal memory record (LastFMRecordType).
QString lastFMRecordTypeText(std::int32_t recordType);

// A flag word as "000ah, 10": hexadecimal digits, h, the decimal value.
QString flagsText(std::int32_t flags, int hexDigits);

// The key update's outcome, from UpdateKeysResultCode and UpdateKeysStatus.
QString keyUpdateResultText(std::int32_t resultCode, std::int32_t status);
// Whether the keys need updating, from UpdateKeysStatus; empty when they do not.
QString keyUpdateStatusText(std::int32_t status);
// The number of keys updated, held above the two status bits.
std::int32_t updatedKeyCount(std::int32_t status);

// The tax-monitoring unit's status word, as its heading and one line per bit.
QStringList sknoStatusLines(std::int32_t status);

// Dates and times as the locale writes them.
QString shortDateText(const QDateTime& value);
QString timeText(const QDateTime& value);

}  // namespace StatusTexts
