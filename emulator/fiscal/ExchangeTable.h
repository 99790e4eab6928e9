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

}  // namespace fiscal::exchange_table
