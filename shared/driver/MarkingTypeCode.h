#pragma once

#include <cstdint>

// The marking types of item codes, as the driver's MarkingType carries them: the first two
// bytes of the item code read as a big-endian number.
enum MarkingTypeCode : std::uint16_t {
  UnrecognisedCode = 0x0000,
  Ean8Code = 0x4508,
  Ean13Code = 0x450D,
  Itf14Code = 0x490E,
  Gs1DataMatrixCode = 0x444D,
  FurCode = 0x5246,
  Egais20Code = 0xC514,
  Egais30Code = 0xC51E,
};
