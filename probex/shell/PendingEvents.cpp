/*
 * Runs queued events and re-checks the guarded form afterwards, since a handler may destroy it
 * meanwhile.
 */
#include "PendingEvents.h"

#include <QCoreApplication>

PendingEvents::PendingEvents(QWidget& form)
    : FForm(&form), FWindowWasVisible(form.window()->isVisible()) {}

bool PendingEvents::process() {
  if (!FForm) return false;
  QCoreApplication::processEvents();
  if (!FForm) return false;
  return !FWindowWasVisible || FForm->window()->isVisible();
}
