#pragma once

#include <QStringList>

class QWidget;

// The fields under a form that a screen reader could not announce: inputs (line edits,
// spin and date boxes, lists, memos, tables, sliders, check boxes without a text) and
// read-only outputs (progress bars, page form fields) without an accessible name. The
// parts of a field (a spin box's line edit, a table's scroll bars) are the field's own
// and are not listed. Each entry reads "object name (class)", after "fmX/" for a field of
// a page or dialog named fmX within the form.
QStringList unnamedFields(const QWidget& form);
