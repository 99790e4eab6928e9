#pragma once

#include "TFerox.h"

#include <cstdint>

namespace Enrolla {

// A driver control of its own, for work off the wizard's driver (one per probed port).
class TFeroxDevice : public TFerox {
 public:
  using TFerox::TFerox;

  // Nothing for 0; any other code raises FeroxError "<code>, <ResultCodeDescription>".
  void Check(std::int32_t resultCode);
};

}  // namespace Enrolla
