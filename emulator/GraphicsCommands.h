#pragma once

#include "DeviceCall.h"

#include <span>

struct Command;

// Pictures and barcodes: the graphics memories and what prints from them, graphic
// lines, the printer's own barcodes and the memory of two-dimensional barcode data.
std::span<const Command> graphicsCommands();

namespace graphics_commands {
std::int32_t loadLineData(Device& device, Call& call);
std::int32_t loadLineDataEx(Device& device, Call& call);
std::int32_t wideLoadLineData(Device& device, Call& call);
std::int32_t loadGraphics512(Device& device, Call& call);
std::int32_t draw(Device& device, Call& call);
std::int32_t drawEx(Device& device, Call& call);
std::int32_t drawScale(Device& device, Call& call);
std::int32_t printGraphics512(Device& device, Call& call);
std::int32_t printLine(Device& device, Call& call);
}  // namespace graphics_commands

namespace barcode_commands {
std::int32_t printBarCode(Device& device, Call& call);
std::int32_t printBarcodeUsingPrinter(Device& device, Call& call);
std::int32_t loadBlockData(Device& device, Call& call);
std::int32_t print2DBarcode(Device& device, Call& call);
}  // namespace barcode_commands
