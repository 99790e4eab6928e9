#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <limits>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// The parts a page is laid out from. Every field gets its object name, by which settings
// are kept and tests find it, and its hint: the driver property an input feeds, the
// driver method a button calls.

QPushButton* newButton(QWidget* parent, const QString& objectName, const QString& caption,
                       const QString& hint);
QCheckBox* newCheckBox(QWidget* parent, const QString& objectName, const QString& caption,
                       const QString& hint);
QComboBox* newComboBox(QWidget* parent, const QString& objectName, const QString& hint);
QLineEdit* newEdit(QWidget* parent, const QString& objectName, const QString& hint);
// A read-only edit that shows a value; the settings store leaves it out.
QLineEdit* newOutputEdit(QWidget* parent, const QString& objectName, const QString& hint);
QSpinBox* newSpinEdit(QWidget* parent, const QString& objectName, const QString& hint,
                      int value = 0, int minimum = 0,
                      int maximum = std::numeric_limits<std::int32_t>::max());

// Adds a row "caption  field" to a two-column grid; the caption is the field's buddy, so
// the keyboard and screen readers reach the field by it. Returns the caption label.
QLabel* addFieldRow(QGridLayout& grid, const QString& caption, QWidget* field);
// Adds a row of buttons side by side, to the left, across both columns of the grid.
void addButtonRow(QGridLayout& grid, std::initializer_list<QPushButton*> buttons);
