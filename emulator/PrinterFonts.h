#pragma once

#include <span>

// The printer's built-in fonts, numbered from 1; a model carries the first of them as its
// profile says (fontOf in UserFont.h answers for a device).
struct PrinterFont {
  int charWidth;   // dots
  int charHeight;  // dots
};

std::span<const PrinterFont> printerFonts();
// nullptr for a number outside 1..count.
const PrinterFont* findFont(int number);
