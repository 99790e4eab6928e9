/*
 * Gives LabelledComboBox its own accessibility interface. Its value is the current text, and its
 * state reports the popup as expanded or collapsed. Its children are the popup view and, when the
 * list is editable, the line edit; both of its actions toggle the popup. The constructor installs
 * the factory once per process, on the first list built. The factory answers only for objects
 * whose exact class name matches the one asked and that are LabelledComboBox.
 */
#include "LabelledComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

class LabelledComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit LabelledComboBoxAccessible(QComboBox* list)
      : QAccessibleWidget(list, QAccessible::ComboBox), list_(list) {}

  QString text(QAccessible::Text text) const override {
    if (text == QAccessible::Value) return list_->currentText();
    return QAccessibleWidget::text(text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // Read from the popup's visibility each time it is asked, so it cannot lag behind the list.
    state.expanded = list_->view()->isVisible();
    state.collapsed = !state.expanded;
    state.editable = list_->isEditable();
    return state;
  }

  // The drop-down's entries, and the typing field of an editable list.
  int childCount() const override { return list_->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(list_->view());
    if (index == 1 && list_->isEditable())
      return QAccessible::queryAccessibleInterface(list_->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    // The indexes match child(): 0 is the view, 1 the line edit.
    if (child->object() == list_->view()) return 0;
    if (list_->isEditable() && child->object() == list_->lineEdit()) return 1;
    return -1;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    // Either action toggles the popup rather than only opening it.
    if (list_->view()->isVisible())
      list_->hidePopup();
    else
      list_->showPopup();
  }

 private:
  QComboBox* list_;
};

QAccessibleInterface* labelledComboBoxAccessible(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  // Asked by the most derived class first: a list derived from this one is found under
  // its own name before the toolkit's list interface is asked for QComboBox.
  auto* list = qobject_cast<LabelledComboBox*>(object);
  if (!list || className != QLatin1String(object->metaObject()->className())) return nullptr;
  return new LabelledComboBoxAccessible(list);
}

}  // namespace

LabelledComboBox::LabelledComboBox(QWidget* parent) : QComboBox(parent) {
  // The static initializer runs once, so the factory is installed once however many lists are
  // built.
  static const bool installed = [] {
    QAccessible::installFactory(labelledComboBoxAccessible);
    return true;
  }();
  Q_UNUSED(installed);
}
