#pragma once

#include <QString>

// Texts of the payment page: the service's payment statuses and the centred amount line
// printed under the QR code.

// "новый" … "в процессе возврата" for 1-9, "Неизвестный" for any other code.
QString StatusCodeToStr(int status);

// The characters in a printed line: the print width divided by the character width, or
// 40 when the font's metrics are unknown or give a character no width.
int charactersPerLine(int printWidth, int charWidth, bool metricsRead);

// The line with (width − length) / 2 blanks before it; a line longer than the width is
// left as it is.
QString centred(const QString& line, int width);
