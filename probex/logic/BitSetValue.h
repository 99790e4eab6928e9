#pragma once

#include <cstdint>

// A bit set a page edits with one check box per known bit. The bits the page has no box
// for belong to someone else (a newer firmware, another program): writing the set back
// keeps them as they were last read instead of clearing them.
struct BitSetValue {
  std::uint32_t lastRead = 0;   // the value as read from the register
  std::uint32_t shownBits = 0;  // a mask of the bits the page has boxes for

  // The value to write: the boxes' bits as checked, every other bit as last read.
  std::uint32_t merged(std::uint32_t checkedBits) const {
    return (lastRead & ~shownBits) | (checkedBits & shownBits);
  }
};
