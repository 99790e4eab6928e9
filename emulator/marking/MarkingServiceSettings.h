#pragma once

// The simulated marking service the register asks for the online check of a code
// ([MarkingService] of register.ini): whether it answers, how long it takes, what the
// storage makes of its answer and what it says of the planned status.
struct MarkingServiceSettings {
  bool reachable = true;
  int delayMs = 0;       // how long the service takes to answer
  int timeoutMs = 3000;  // how long the register waits for it; a slower answer is none
  // The storage's code for the service's answer: 0 the answer is sound, 32 it is refused
  // for the reason below (1 to 7), any other a failure of the check.
  int replyCode = 0;
  int reason = 0;
  bool statusCorrect = true;  // the service finds the planned status of the item right
  bool operator==(const MarkingServiceSettings&) const = default;
};

constexpr int MaxMarkingServiceDelayMs = 60000;
