/*
 * Ties pending events to the form's life and its window's visibility.
 */
#include "FormEvents.h"

#include <QPointer>
#include <QWidget>

PendingEvents pendingEventsOf(QWidget& form) {
  return PendingEvents(form, [widget = QPointer<QWidget>(&form)] {
    return widget && widget->window()->isVisible();
  });
}
