#pragma once

#include "Printer.h"

#include <QImage>

#include <cstdint>

struct Device;

namespace picture_printing {

enum class Alignment { Centre = 0, Left = 1, Right = 2 };

// Prints a picture as wide as the paper with `picture` placed on it, as the (accepted)
// flags ask; what lies beyond the paper's edge is not printed.
std::int32_t print(Device& device, const PrintFlags& flags, const QImage& picture,
                   Alignment alignment = Alignment::Left);

// Whether the picture fits across the paper.
bool fitsPaper(const Device& device, const QImage& picture);

}  // namespace picture_printing
