#pragma once

#include <QDateTime>

#include <cstdint>
#include <optional>

class StateChange;
struct Device;

// The table of the OFD exchange's state, kept in step with the storage's queue
// so that programs reading the table see what the storage reports: how many documents
// wait, the first of them, the last exchange and a log of the last ten exchanges.
namespace fiscal::exchange_table {

struct FirstWaiting {
  std::uint32_t number;
  QDateTime dateTime;
};

void putQueue(const Device& device, StateChange& change, std::uint32_t waiting,
              const std::optional<FirstWaiting>& first);
// An exchange at `at` that confirmed the documents up to `number`.
void putExchange(const Device& device, StateChange& change, const QDateTime& at,
                 std::uint32_t number);
// How the last exchange with a network OFD went: whether it reached the OFD, the OFD's
// answer code (0 accepted), and for a failed one why, logged with its time; the same
// failure again only moves its line's time.
void putReached(const Device& device, StateChange& change, bool reached, int answerCode);
void putFailure(const Device& device, StateChange& change, const QDateTime& at, const QString& why);
// Whether the last exchange with a network OFD reached it.
bool reached(const Device& device);

}  // namespace fiscal::exchange_table
