#pragma once

#include "Printer.h"

#include <QImage>

#include <cstdint>

struct Device;
class PropertyBag;

namespace picture_printing {

enum class Alignment { Centre = 0, Left = 1, Right = 2 };

// The stations the caller's ribbon flags choose; none when the model has none of them.
std::optional<Stations> chosenStations(const Device& device, const PropertyBag& in);

// Prints a picture as wide as the paper with `picture` placed on it; what lies beyond
// the paper's edge is not printed.
std::int32_t print(Device& device, Stations stations, const QImage& picture,
                   Alignment alignment = Alignment::Left);

// Whether the picture fits across the paper.
bool fitsPaper(const Device& device, const QImage& picture);

}  // namespace picture_printing
