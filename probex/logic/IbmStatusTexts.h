#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The lines the IBM printer page explains a printer status with: the eight status bytes
// and the meaning of each of their bits.
using IbmStatusBytes = std::array<int, 8>;

QString ibmSeparator();
// "Байт состояния N: V = 0xVh" for byte number (from 1).
QString ibmStatusByteLine(int number, int value);
// A separator, the eight bytes' lines, a separator.
QStringList ibmStatusByteLines(const IbmStatusBytes& bytes);
// "[x] text" when set, "[ ] text" when clear.
QString ibmFlagLine(bool set, const QString& text);
// Every byte's line and its bits explained, separated, ending with a separator.
QStringList ibmStatusExplanation(const IbmStatusBytes& bytes);
// The value left-aligned in ten places, a space and the label.
QString ibmValueLine(const QString& value, const QString& label);
