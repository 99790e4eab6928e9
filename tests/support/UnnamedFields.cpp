/*
 * Lists the fields under a form that carry no name a screen reader could announce. collect
 * recurses through children that are not fields and skips those that are windows of their own; a
 * field is checked with isNamed and its own children are never visited, so parts of a field are
 * not listed. Each unnamed field is written with formOf's prefix, its object name and its class
 * name.
 */
#include "UnnamedFields.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>

namespace {

bool isButtonWithoutText(const QWidget& widget) {
  const auto* button = qobject_cast<const QAbstractButton*>(&widget);
  // Only check boxes and radio buttons count; a push button without text is not taken as a field.
  return button &&
         (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) &&
         button->text().trimmed().isEmpty();
}

// A widget the user types into, chooses with or reads a value from.
bool isField(const QWidget& widget) {
  // QScrollBar derives from QAbstractSlider, so it is excluded before the slider test below would
  // take it as a field.
  if (qobject_cast<const QScrollBar*>(&widget)) return false;
  return qobject_cast<const QLineEdit*>(&widget) ||
         qobject_cast<const QAbstractSpinBox*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
         qobject_cast<const QTextEdit*>(&widget) ||
         qobject_cast<const QAbstractItemView*>(&widget) ||
         qobject_cast<const QAbstractSlider*>(&widget) ||
         qobject_cast<const QProgressBar*>(&widget) || qobject_cast<const QLCDNumber*>(&widget) ||
         isButtonWithoutText(widget) || widget.property("fieldName").isValid();
}

// A check box or option is announced by its text when it has one.
bool isNamed(const QWidget& field) {
  const auto* button = qobject_cast<const QAbstractButton*>(&field);
  return !field.accessibleName().trimmed().isEmpty() ||
         (button && !button->text().trimmed().isEmpty());
}

// "fmX/" for a field on a page or dialog named fmX inside the form walked.
QString formOf(const QWidget& field) {
  // The nearest ancestor whose name starts with fm wins, so a field of an fm page inside an fm
  // dialog gets the page's prefix.
  for (const QWidget* ancestor = field.parentWidget(); ancestor;
       ancestor = ancestor->parentWidget())
    if (ancestor->objectName().startsWith(QLatin1String("fm")))
      return ancestor->objectName() + u'/';
  return {};
}

void collect(const QWidget& widget, QStringList& unnamed) {
  for (const QObject* child : widget.children()) {
    const auto* childWidget = qobject_cast<const QWidget*>(child);
    // A child that is a window of its own, such as a dialog, is not walked as part of this form.
    if (!childWidget || childWidget->isWindow()) continue;
    if (!isField(*childWidget)) {
      collect(*childWidget, unnamed);
      continue;
    }
    if (!isNamed(*childWidget))
      unnamed << QStringLiteral("%1%2 (%3)")
                     .arg(formOf(*childWidget), childWidget->objectName(),
                          QLatin1String(childWidget->metaObject()->className()));
  }
}

}  // namespace

QStringList unnamedFields(const QWidget& form) {
  QStringList unnamed;
  collect(form, unnamed);
  return unnamed;
}
