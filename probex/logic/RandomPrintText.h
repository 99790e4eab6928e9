#pragma once

#include <QString>

class QRandomGenerator;

// A line for the open-and-cancel loop to print: 0 to 39 capital Cyrillic letters from
// "А" to "У" (codes 192 to 211 of the register's 8-bit code page), so that every
// repetition sends the printer a line of a different length.
QString randomPrintText(QRandomGenerator& random);
