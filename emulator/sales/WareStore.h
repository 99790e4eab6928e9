#pragma once

#include "Currency.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class StateChange;
class StateStore;

// The register's own list of wares, keyed by code: a sale with UseWareCode takes the
// name, price, department and tax groups from here.
struct Ware {
  int code = 0;
  QString name;
  Currency price;
  int department = 0;
  std::array<int, 4> taxGroups{};
};

namespace wares {

constexpr int MaxCode = 99999;

std::optional<Ware> find(const StateStore& store, int code);
// The codes of every ware stored, ascending.
std::vector<int> codes(const StateStore& store);
void save(StateChange& change, const StateStore& store, const Ware& ware);
void remove(StateChange& change, const StateStore& store, int code);
// Every ware gone.
void clear(StateChange& change);

}  // namespace wares
