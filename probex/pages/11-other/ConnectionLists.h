#pragma once

#include <QString>

#include <cstdint>

class QComboBox;

// The lists the connection pages share: serial ports and baud rates, both indexed the way
// the driver numbers them.

// "COM1" … "COM256": entry i stands for port number i + 1.
void fillPortList(QComboBox& list);
// "2400" … "921600": the entry's index is the driver's baud-rate code.
void fillBaudRateList(QComboBox& list);
// Selects the entry; an index the list does not have leaves it without a selection, so
// that a value the driver holds but the list cannot show is not passed off as another.
void selectEntry(QComboBox& list, std::int32_t index);
// Bits per second of a baud-rate code; a code outside the table reads as 4800.
int baudRateValue(std::int32_t code);
