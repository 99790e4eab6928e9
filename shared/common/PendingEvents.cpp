/*
 * Runs queued events during a long interface step and reports whether the step may go on.
 */
#include "PendingEvents.h"

#include <QCoreApplication>

#include <utility>

PendingEvents::PendingEvents(QObject& owner, std::function<bool()> shown)
    : FOwner(&owner), FShown(std::move(shown)), FWasShown(FShown()) {}

bool PendingEvents::process() {
  if (!FOwner) return false;
  QCoreApplication::processEvents();
  if (!FOwner) return false;
  return !FWasShown || FShown();
}
