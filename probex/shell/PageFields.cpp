/*
 * Builds a page's widgets and lays them out in a two-column grid. Every widget is parented to the
 * given widget and passes through one helper that sets its object name and, when there is one, its
 * tooltip. Field rows put the caption label in column 0 and the field in column 1; button rows
 * span both columns. Each row is appended below whatever the grid already holds.
 */
#include "PageFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

template <class Widget>
Widget* named(Widget* widget, const QString& objectName, const QString& hint) {
  widget->setObjectName(objectName);
  // An empty hint leaves the widget's existing tooltip as it is rather than clearing it.
  if (!hint.isEmpty()) widget->setToolTip(hint);
  return widget;
}

}  // namespace

QPushButton* newButton(QWidget* parent, const QString& objectName, const QString& caption,
                       const QString& hint) {
  return named(new QPushButton(caption, parent), objectName, hint);
}

QCheckBox* newCheckBox(QWidget* parent, const QString& objectName, const QString& caption,
                       const QString& hint) {
  return named(new QCheckBox(caption, parent), objectName, hint);
}

QComboBox* newComboBox(QWidget* parent, const QString& objectName, const QString& hint) {
  return named(new QComboBox(parent), objectName, hint);
}

QLineEdit* newEdit(QWidget* parent, const QString& objectName, const QString& hint) {
  return named(new QLineEdit(parent), objectName, hint);
}

QLineEdit* newOutputEdit(QWidget* parent, const QString& objectName, const QString& hint) {
  QLineEdit* edit = newEdit(parent, objectName, hint);
  edit->setReadOnly(true);
  return edit;
}

QSpinBox* newSpinEdit(QWidget* parent, const QString& objectName, const QString& hint, int value,
                      int minimum, int maximum) {
  QSpinBox* spin = named(new QSpinBox(parent), objectName, hint);
  // The range is set before the value, so the value is clamped into this range rather than into
  // QSpinBox's default 0 to 99.
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  return spin;
}

QLabel* addFieldRow(QGridLayout& grid, const QString& caption, QWidget* field) {
  auto* label = new QLabel(caption, grid.parentWidget());
  label->setBuddy(field);
  // An empty grid still counts one row.
  const int row = grid.count() == 0 ? 0 : grid.rowCount();
  grid.addWidget(label, row, 0);
  grid.addWidget(field, row, 1);
  return label;
}

void addButtonRow(QGridLayout& grid, std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  for (QPushButton* button : buttons) row->addWidget(button);
  row->addStretch();
  // Same next-row rule as addFieldRow; the trailing stretch keeps the buttons at their natural
  // width.
  grid.addLayout(row, grid.count() == 0 ? 0 : grid.rowCount(), 0, 1, 2);
}
