#pragma once

#include "TagValueType.h"

#include <cstdint>
#include <span>

// The tags of the fiscal data format that the programs and the register know: one row per
// tag with its number, its name as the format names it, the type of its value and how
// long the value may be, in bytes (a text's characters, each one byte of code page 866).
// A padded text has one length: a shorter value is written with spaces on the right, and
// read back without them.
namespace fiscal {

struct FiscalTag {
  std::uint16_t number;
  const char16_t* name;
  TagValueType type;
  int minLength;
  int maxLength;
  bool padded = false;
};

// Every row, in tag order.
std::span<const FiscalTag> fiscalTags();
// Nullptr for a tag the catalogue does not hold.
const FiscalTag* findFiscalTag(std::uint16_t number);

}  // namespace fiscal
