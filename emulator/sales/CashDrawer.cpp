/*
 * Stores the time the drawer last opened as text in the state store, and works out from the device
 * clock whether it still stands open.
 */
#include "CashDrawer.h"

#include "Device.h"
#include "StateStore.h"

namespace drawer_state {
namespace {

const QString OpenedAtKey = QStringLiteral("drawer/openedAt");

}  // namespace

void open(StateChange& change, const QDateTime& at) {
  change.put(OpenedAtKey, at.toString(Qt::ISODateWithMs));
}

bool isOpen(const Device& device) {
  const auto text = device.store.value(OpenedAtKey);
  if (!text) return false;
  const qint64 since = QDateTime::fromString(*text, Qt::ISODateWithMs).secsTo(device.clock.now());
  // Opened at second 0, the drawer reads as open through second 4 and as shut from second 5. A
  // clock set before the opening time also reads as shut.
  return since >= 0 && since < OpenSeconds;
}

}  // namespace drawer_state
