#include "ControlDialogs.h"

#include <mutex>
#include <utility>

namespace {

// Installed once at start, and read by controls on any thread.
std::mutex dialogsMutex;
ControlDialogs installedDialogs;

}  // namespace

ControlDialogs setControlDialogs(ControlDialogs dialogs) {
  const std::lock_guard lock(dialogsMutex);
  return std::exchange(installedDialogs, std::move(dialogs));
}

ControlDialogs controlDialogs() {
  const std::lock_guard lock(dialogsMutex);
  return installedDialogs;
}
