#pragma once

#include "PendingEvents.h"

class QWidget;

// Pending events for a step of a form: it ends when the form is destroyed, or when the
// window the form shows in is closed while the step runs.
PendingEvents pendingEventsOf(QWidget& form);
