#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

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
// (made while the panel could not read them) wait to be shown. Filling never fails: an
// error while reading the driver leaves the texts as far as they got. Nothing is read
// while a worker holds the driver, since the worker, not this thread, is using it then.
class ResultDisplay {
 public:
  // A millisecond tick that wraps at 32 bits.
  using TickSource = std::function<quint32()>;

  explicit ResultDisplay(TickSource tick = monotonicTick);

  void actionStarted();
  // failure: the message the action ended with, none when it succeeded or the register
  // refused (its code tells that).
  void actionEnded(const std::optional<QString>& failure = std::nullopt);
  const ResultTexts& texts() const { return FTexts; }

  // A monotonic clock in milliseconds, truncated to 32 bits.
  static quint32 monotonicTick();

 private:
  void fill(const std::optional<QString>& failure);

  TickSource FTick;
  quint32 FStartTick = 0;
  std::uint64_t FStartCalls = 0;  // the driver's call count when the action started
  bool FWorkerUnshown = false;    // a worker's calls wait to be shown
  ResultTexts FTexts;
};
