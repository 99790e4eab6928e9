/*
 * Static tables of barcode choices and parameter labels, handed out as spans over the arrays, so
 * callers get read-only views of data that lives for the whole run. Driver types are identified by
 * position in their list. Printer types, samples and two-dimensional types carry explicit codes,
 * and those codes are not consecutive.
 */
#include "BarcodeTypes.h"

namespace barcode_types {
namespace {

// The position in this list is the BarcodeType value, and each text's leading number repeats it.
// Inserting an entry anywhere but the end shifts every later type.
const char16_t* const driver[] = {
    u"0. Code128A (только линии)",
    u"1. Code128B (только линии)",
    u"2. Code128C (только линии)",
    u"3. QR Code (только графика)",
    u"4. Code128 auto",
    u"5. Code39",
    u"6. Code93",
    u"7. ITF14",
    u"8. UPCA",
    u"9. UPCE",
    u"10. PDF417 (только графика)",
    u"11. AZTEC (только графика)",
    u"12. ITF 2 of 5 Interleaved",
};

// The codes skip 9, 18 and 19, so a page must send the code field, not the row index.
const PrinterType printer[] = {
    {0, u"UPC-A"},
    {1, u"UPC-E"},
    {2, u"EAN13 (JAN)"},
    {3, u"EAN8 (JAN)"},
    {4, u"CODE39"},
    {5, u"ITF"},
    {6, u"CODABAR"},
    {7, u"CODE93"},
    {8, u"CODE128"},
    {10, u"PDF417"},
    {11, u"GS1 Omnidirectional"},
    {12, u"GS1 Truncated"},
    {13, u"GS1 Limited"},
    {14, u"GS1 Expanded"},
    {15, u"GS1 Stacked"},
    {16, u"GS1 Stacked Omnidirectional"},
    {17, u"GS1 Expanded Stacked"},
    {20, u"CODE32"},
};

// Each code matches a printerTypes entry; CODE32 (20) has no sample. Data lengths differ by type:
// 12 digits for most, 7 for UPC-E and EAN8, 13 for most GS1 DataBar kinds.
const Sample samples[] = {
    {u"UPC-A: ", 0, u"123456789012"},
    {u"UPC-E: ", 1, u"0123456"},
    {u"EAN13: ", 2, u"123456789012"},
    {u"EAN8: ", 3, u"1234567"},
    {u"CODE39: ", 4, u"123456789012"},
    {u"ITF25: ", 5, u"123456789012"},
    {u"CODABAR: ", 6, u"A123456789012D"},
    {u"CODE93: ", 7, u"123456789012"},
    {u"CODE128: ", 8, u"123456789012"},
    {u"PDF417: ", 10, u"123456789012"},
    {u"GS1 DataBar Omnidirectional: ", 11, u"1234567890123"},
    {u"GS1 DataBar Truncated: ", 12, u"1234567890123"},
    {u"GS1 DataBar Limited: ", 13, u"1234567890123"},
    {u"GS1 DataBar Expanded: ", 14, u"123456789012"},
    {u"GS1 DataBar Stacked: ", 15, u"1234567890123"},
    {u"GS1 DataBar Stacked Omnidirectional: ", 16, u"1234567890123"},
    {u"GS1 DataBar Expanded Stacked: ", 17, u"123456789012"},
};

// Shared by the QR Code and ЕГАИС entries; "Не используется" marks a parameter slot the type
// ignores.
constexpr std::array<const char16_t*, 5> qrLabels{u"Версия, 0=авто:", u"Маска, 0=авто:",
                                                  u"Размер точки, 3-8:", u"Не используется",
                                                  u"Ур. коррекц. ошибок, 0-3:"};

// The five labels name the five parameters in order; ЕГАИС (code 131) reuses the QR labels.
const TwoDimensionalType twoDimensional[] = {
    {u"PDF 417",
     0,
     {u"Количество столбцов:", u"Количество рядов:", u"Ширина:", u"Высота:",
      u"Ур. коррекц. ошибок:"}},
    {u"DATAMATRIX",
     1,
     {u"Схема кодирования:", u"Поворот:", u"Размер точки:", u"Размер символа:",
      u"Не используется"}},
    {u"AZTEC",
     2,
     {u"Схема кодирования:", u"Не используется", u"Размер точки:", u"Размер символа:",
      u"Ур. коррекц. ошибок:"}},
    {u"QR Code", 3, qrLabels},
    {u"ЕГАИС", 131, qrLabels},
};

}  // namespace

// Each built-in array converts to a span whose size is the array's length.
std::span<const char16_t* const> driverTypes() { return driver; }
std::span<const PrinterType> printerTypes() { return printer; }
std::span<const Sample> printerSamples() { return samples; }
std::span<const TwoDimensionalType> twoDimensionalTypes() { return twoDimensional; }

}  // namespace barcode_types
