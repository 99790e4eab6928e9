#pragma once

#include <array>
#include <span>

// The barcode types and parameters the graphics pages offer.
namespace barcode_types {

// Types the driver draws itself; BarcodeType is the position.
std::span<const char16_t* const> driverTypes();

// Types of the printer's own barcode command, each with its code.
struct PrinterType {
  int code;
  const char16_t* name;
};
std::span<const PrinterType> printerTypes();

// The samples "Печатать все штрих-коды" prints, in order.
struct Sample {
  const char16_t* caption;
  int code;
  const char16_t* data;
};
std::span<const Sample> printerSamples();

// Two-dimensional types with their codes and the meaning of their five parameters.
struct TwoDimensionalType {
  const char16_t* name;
  int code;
  std::array<const char16_t*, 5> parameterLabels;
};
std::span<const TwoDimensionalType> twoDimensionalTypes();

}  // namespace barcode_types
