#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>

struct Device;

// The register's modes. A command names the modes it may run in; the rest refuse it.
namespace mode {

constexpr int ShiftOpen = 2;
constexpr int ShiftExpired = 3;  // the open shift has run for more than 24 hours
constexpr int ShiftClosed = 4;
constexpr int DateEntered = 6;   // a new date waits for its confirmation
constexpr int DocumentOpen = 8;  // a receipt or a non-fiscal document is open
// The status of mode 8 while the open document is a non-fiscal one.
constexpr int NonfiscalStatus = 4;

using Mask = std::uint32_t;
constexpr Mask any = ~Mask(0);
constexpr Mask only(std::initializer_list<int> modes) {
  Mask mask = 0;
  for (const int m : modes) mask |= Mask(1) << m;
  return mask;
}
constexpr bool allows(Mask mask, int m) { return (mask >> m) & 1; }

int current(const Device& device);
// The mode's status: in mode 8 the open receipt's type (0 sale, 1 purchase, 2 return of
// sale, 3 return of purchase) or 4 for a non-fiscal document, else 0.
int status(const Device& device);
QString description(int m);
QString subModeDescription(int subMode);

}  // namespace mode
