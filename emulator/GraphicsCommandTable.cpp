/*
 * Maps each graphics and barcode command name to the access it needs, the mode it may run in, and
 * its handler; graphicsCommands hands the table out as a span. Each load command runs in any mode,
 * and each drawing or printing command only in Printing.
 */
#include "CommandTable.h"
#include "GraphicsCommands.h"

namespace {

using enum Access;
using command_modes::Printing;

// Every entry needs Operator access; the barcode entries take their handlers from
// barcode_commands.
const Command commands[] = {
    {"Draw", Operator, Printing, graphics_commands::draw},
    {"DrawEx", Operator, Printing, graphics_commands::drawEx},
    {"DrawScale", Operator, Printing, graphics_commands::drawScale},
    {"LoadBlockData", Operator, command_modes::Any, barcode_commands::loadBlockData},
    {"LoadGraphics512", Operator, command_modes::Any, graphics_commands::loadGraphics512},
    {"LoadLineData", Operator, command_modes::Any, graphics_commands::loadLineData},
    {"LoadLineDataEx", Operator, command_modes::Any, graphics_commands::loadLineDataEx},
    {"Print2DBarcode", Operator, Printing, barcode_commands::print2DBarcode},
    {"PrintBarCode", Operator, Printing, barcode_commands::printBarCode},
    {"PrintBarcodeUsingPrinter", Operator, Printing, barcode_commands::printBarcodeUsingPrinter},
    {"PrintGraphics512", Operator, Printing, graphics_commands::printGraphics512},
    {"PrintLine", Operator, Printing, graphics_commands::printLine},
    {"WideLoadLineData", Operator, command_modes::Any, graphics_commands::wideLoadLineData},
};

}  // namespace

std::span<const Command> graphicsCommands() { return commands; }
