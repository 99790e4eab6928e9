/*
 * Finds controls a person could not see or read whole, for layout tests. controlsOutOfView gathers
 * widget and all its descendants and keeps those that are shown, enabled, controls by isControl
 * and not parts of another control. fault then gives at most one reason for each: hidden in part
 * or placed beyond the window first, then a button caption cut, then a combo box entry cut. Each
 * reason carries where's text of object name, accessible name, position in the window and size.
 */
#include "ControlsInView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Room a combo box keeps beside its text for the arrow and the frame.
constexpr int ComboBoxArrowRoom = 24;

bool isControl(const QWidget& widget) {
  return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget) ||
         qobject_cast<const QAbstractSpinBox*>(&widget) ||
         qobject_cast<const QPlainTextEdit*>(&widget) || qobject_cast<const QTextEdit*>(&widget) ||
         qobject_cast<const QAbstractItemView*>(&widget);
}

// Controls that are parts of other controls (a spin box's line edit, a combo box's view, a
// table's header, which scrolls with its table).
bool isPartOfAnother(const QWidget& widget) {
  // Every ancestor is checked, not only the parent, so a widget nested at any depth inside a combo
  // box, spin box or item view is skipped as part of it.
  for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
    if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent) ||
        qobject_cast<QAbstractItemView*>(parent))
      return true;
  return false;
}

QString where(const QWidget& widget, const QWidget& window) {
  const QPoint at = widget.mapTo(&window, QPoint());
  return QStringLiteral("%1 «%2» at %3,%4 %5×%6")
      .arg(widget.objectName(), widget.accessibleName())
      .arg(at.x())
      .arg(at.y())
      .arg(widget.width())
      .arg(widget.height());
}

QString fault(const QWidget& control, const QWidget& window) {
  // A visible region smaller than the control means a parent or overlapping widget hides part of
  // it; the second test catches a control whose rectangle, mapped into the window, reaches past
  // the window's edges.
  if (control.visibleRegion().boundingRect() != control.rect() ||
      !window.rect().contains(QRect(control.mapTo(&window, QPoint()), control.size())))
    return QStringLiteral("out of view: ") + where(control, window);
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    // A button without text, such as one showing only an icon, is never reported as cut.
    if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
      return QStringLiteral("caption cut: ") + where(control, window);
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
    const QFontMetrics metrics(combo->font());
    // Either width check is enough: e.g. current text 100 pixels wide needs the combo at least 124
    // wide.
    if (combo->minimumSizeHint().width() > combo->width() ||
        metrics.horizontalAdvance(combo->currentText()) + ComboBoxArrowRoom > combo->width())
      return QStringLiteral("entry cut: ") + where(control, window);
  }
  return {};
}

}  // namespace

QStringList controlsOutOfView(const QWidget& widget, const QWidget& window) {
  QList<const QWidget*> candidates{&widget};
  // findChildren searches the whole tree below widget, not only its direct children.
  for (const QWidget* child : widget.findChildren<QWidget*>()) candidates << child;
  QStringList faults;
  for (const QWidget* candidate : candidates) {
    if (!candidate->isVisible() || !candidate->isEnabled() || !isControl(*candidate) ||
        isPartOfAnother(*candidate))
      continue;
    if (const QString wrong = fault(*candidate, window); !wrong.isEmpty()) faults << wrong;
  }
  return faults;
}
