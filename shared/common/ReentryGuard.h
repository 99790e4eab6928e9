#pragma once

// Refuses a second entry into a step while the first still runs: a step that lets
// events run can be started again by a second press that arrives meanwhile.
class ReentryGuard {
 public:
  explicit ReentryGuard(bool& running) : FRunning(running), FEntered(!running) { FRunning = true; }
  ~ReentryGuard() {
    if (FEntered) FRunning = false;
  }
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;

  bool entered() const { return FEntered; }

 private:
  bool& FRunning;
  bool FEntered;
};
