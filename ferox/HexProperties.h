#pragma once

#include "PropertyBag.h"

// Byte properties the caller may also give as hex text (LineData and LineDataHex,
// BlockData and BlockDataHex): setting either sets the other, so the register always
// receives the bytes. Hex text is two hexadecimal digits a byte, spaces anywhere between
// bytes; anything else is refused with DriverCallError and changes nothing.
namespace hex_properties {

// Sets the property and its twin; an ordinary property is just set.
void set(PropertyBag& properties, PropertyId id, const DriverValue& value);

}  // namespace hex_properties
