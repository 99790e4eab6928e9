#pragma once

#include <QDateTime>

class StateChange;
struct Device;

// The cash drawer: it springs open on OpenDrawer and on a receipt paid in cash or a cash
// in or out, and the cashier pushes it shut a few seconds later.
namespace drawer_state {

constexpr int OpenSeconds = 5;

void open(StateChange& change, const QDateTime& at);
bool isOpen(const Device& device);

}  // namespace drawer_state
