#pragma once

#include <QString>

#include <optional>

// The warnings the firmware page shows before it starts an update; each is a text of
// lines joined by CR LF, empty when there is nothing to warn of.
namespace firmware_warnings {

// By the interface the register is connected through (PortNumber): RS-232 (0) and the
// main board's I2C (3) cannot take an update over USB. upgradeBoardField is device table
// 14, row 1, field 1, none when it could not be read.
QString connection(int portNumber, std::optional<int> upgradeBoardField);

// A fiscal storage whose software names no format 1.2 may not suit firmware for it.
QString storage(const QString& fnSoftVersion);

// An update with the shift open (ECRMode not 4).
QString shift(int ecrMode);

}  // namespace firmware_warnings
