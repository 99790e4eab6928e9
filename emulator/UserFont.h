#pragma once

#include "PrinterFonts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class StateChange;
class StateStore;
struct Device;

// The font a user loads into the printer's font slot 9, in the register's font file
// format (docs/emulator.md, "Font files"): a header "FXF1", the character width and
// height in dots, two zero bytes, then 256 glyphs of height rows, each row
// ceil(width / 8) bytes with the leftmost dot in the high bit.
namespace user_font {

constexpr int Slot = 9;

// The metrics of a font file; none when the bytes are not a whole, well-formed file.
std::optional<PrinterFont> decode(QByteArrayView file);

// The font file loaded into the slot; none while the slot holds the built-in font.
std::optional<QByteArray> loaded(const StateStore& store);
void store(StateChange& change, const QByteArray& file);
void forget(StateChange& change);

// SHA-256 of the file, in upper-case hexadecimal.
QString hashHex(QByteArrayView file);

}  // namespace user_font

// Font number of the device: one of the model's fonts, slot 9 as loaded; none for a number
// the model does not have.
std::optional<PrinterFont> fontOf(const Device& device, int number);
