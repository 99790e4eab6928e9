#pragma once

#include "ActionEnd.h"

#include <QString>

#include <cstdint>
#include <functional>

// The five texts of the main window's result display.
struct ResultTexts {
  QString result;
  QString sent;
  QString received;
  QString time;
  QString operatorNumber;

  bool operator==(const ResultTexts&) const = default;
};

// What the result display shows around a page action: cleared when the action starts;
// when it ends, the driver's last result code and text, the bytes sent and received,
// the elapsed milliseconds and the operator. An action that failed on its own (a field
// refused, say) shows its own message instead of the result; one that called no method
// shows no code and no bytes, which would be an earlier call's, unless a worker's calls
// (made while the panel could not read them) wait to be shown. One the user declined (its
// question answered "Нет") leaves the texts as they were before it, whatever it read first.
// Filling never fails: an
// error while reading the driver leaves the texts as far as they got. Nothing is read
// while a worker holds the driver, since the worker, not this thread, is using it then.
class ResultDisplay {
 public:
  // A millisecond tick that wraps at 32 bits.
  using TickSource = std::function<quint32()>;

  explicit ResultDisplay(TickSource tick = monotonicTick);

  void actionStarted();
  void actionEnded(const ActionEnd& end = {});
  const ResultTexts& texts() const { return FTexts; }

  // A monotonic clock in milliseconds, truncated to 32 bits.
  static quint32 monotonicTick();

 private:
  void fill(const ActionEnd& end);

  TickSource FTick;
  quint32 FStartTick = 0;
  std::uint64_t FStartCalls = 0;  // the driver's call count when the action started
  bool FWorkerUnshown = false;    // a worker's calls wait to be shown
  ResultTexts FTexts;
  ResultTexts FBefore;  // the texts the action cleared
};
