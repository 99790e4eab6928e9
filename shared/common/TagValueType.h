#pragma once

// The value types of fiscal tags, numbered as the driver's TagType property numbers them.
// FVLN has two numbers: 4, and 11, the one the programs' type lists offer.
enum class TagValueType {
  Byte = 0,
  UInt16 = 1,
  UInt32 = 2,
  Vln = 3,   // an unsigned number in the fewest bytes that hold it (amounts in kopecks)
  Fvln = 4,  // one byte saying how many digits follow the point, then the digits as a VLN
  BitField = 5,
  UnixTime = 6,  // seconds since 1970, four bytes
  String = 7,    // code page 866
  Stlv = 8,      // records nested in the value
  ByteArray = 9,
  FvlnListed = 11,
};
