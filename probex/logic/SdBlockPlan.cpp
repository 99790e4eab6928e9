#include "SdBlockPlan.h"

#include <algorithm>

namespace sd_block_plan {
namespace {

// The smallest image of each kind, which is also the size above which it is closed by an
// empty block.
constexpr qint64 WholeSize[] = {0x7000, 0x78000};

}  // namespace

std::optional<Plan> plan(qint64 size, FileType type, bool versionD3) {
  const qint64 whole = WholeSize[int(type)];
  if (size < whole || size > MaxFileSize) return std::nullopt;
  const bool closes = size > whole && !(type == FileType::Loader && versionD3);
  return Plan{(size + BlockSize - 1) / BlockSize, closes};
}

int progress(qint64 blocksSent, qint64 size) {
  if (size <= 0) return 100;
  return int(std::min<qint64>(100, (1 + BlockSize * blocksSent) * 100 / size));
}

}  // namespace sd_block_plan
