/*
 * Keeps whether a non-fiscal document is open as the mere presence of one state key; its stored
 * value is never read.
 */
#include "NonfiscalDocument.h"

#include "StateStore.h"

namespace nonfiscal_document {
namespace {
const QString OpenKey = QStringLiteral("printer/nonfiscalOpen");
}

bool isOpen(const StateStore& store) { return store.value(OpenKey).has_value(); }

void open(StateChange& change) { change.put(OpenKey, QStringLiteral("1")); }

void close(StateChange& change) { change.remove(OpenKey); }

}  // namespace nonfiscal_document
