#pragma once

#include "PropertyBag.h"

#include <cstdint>
#include <functional>
#include <string_view>

// Methods the control builds itself from the register's graphics commands: a picture
// file loaded row by row, barcodes drawn as a graphic or as a repeated line, and
// two-dimensional data loaded in blocks and printed.
namespace driver_graphics {

using DeviceCall = std::function<std::int32_t(std::string_view method)>;

// Which of BarCode and BlockData (or BlockDataHex) the caller gave last: the data that
// LoadAndPrint2DBarcode prints.
enum class TwoDimensionalSource { BarCode, BlockData };

// reason: the path of a file that does not exist.
std::int32_t loadImage(PropertyBag& properties, const DeviceCall& device, QString& reason);
std::int32_t printBarcodeGraph(PropertyBag& properties, const DeviceCall& device);
std::int32_t printBarcodeLine(PropertyBag& properties, const DeviceCall& device);
std::int32_t loadAndPrint2DBarcode(PropertyBag& properties, const DeviceCall& device,
                                   TwoDimensionalSource source);

}  // namespace driver_graphics
