#pragma once

class StateChange;
class StateStore;

// A non-fiscal document the register has open: text printed between its opening and its
// closing belongs to it, and no receipt, report or cash operation may come in between.
namespace nonfiscal_document {

bool isOpen(const StateStore& store);
void open(StateChange& change);
void close(StateChange& change);

}  // namespace nonfiscal_document
