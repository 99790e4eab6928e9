/*
 * Repeats a driver call while it answers busy, pausing between tries by a sleep or a replaceable
 * wait.
 */
#include "BusyRetry.h"

#include <thread>
#include <utility>

namespace {

BusyWait& installedWait() {
  static BusyWait wait;
  return wait;
}

void waitBetweenAttempts() {
  // A copy is called, so replacing the wait during the pause leaves the running one intact.
  if (const BusyWait wait = installedWait())
    wait(BusyPause);
  else
    std::this_thread::sleep_for(BusyPause);
}

}  // namespace

std::int32_t callWhileBusy(const std::function<std::int32_t()>& call, int attempts) {
  std::int32_t resultCode = call();
  // An attempts value of 1 or less makes exactly one call; 100 allows up to 99 pauses.
  for (int attempt = 1; attempt < attempts && isBusyResult(resultCode); ++attempt) {
    waitBetweenAttempts();
    resultCode = call();
  }
  return resultCode;
}

BusyWait setBusyWait(BusyWait wait) { return std::exchange(installedWait(), std::move(wait)); }
