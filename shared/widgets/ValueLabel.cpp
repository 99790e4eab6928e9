/*
 * Gives every ValueLabel an accessible interface with the static-text role. It reports the label's
 * text as its Value and exposes the same text through the text interface, read-only, with no caret
 * or selection. The factory is installed once, by the first ValueLabel constructed. It answers
 * only for the class name ValueLabel, and for anything else it returns null so Qt tries other
 * factories.
 */
#include "ValueLabel.h"

#include <QAccessibleWidget>

namespace {

// The value as read-only text: the whole of it, no selection, no caret.
class ValueLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // Name and description still come from QAccessibleWidget, so the accessible name or the buddy
  // label still names the value.
  explicit ValueLabelAccessible(QLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText), label_(label) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text text) const override {
    if (text == QAccessible::Value) return label_->text();
    return QAccessibleWidget::text(text);
  }

  // mid clamps out-of-range offsets. For text "12.50", offsets 1 and 3 give "2.".
  QString text(int startOffset, int endOffset) const override {
    return label_->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(label_->text().size()); }
  // No selection exists, so both offsets are 0 and selectionCount is 0.
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // One attribute run covering the whole text, with no attributes.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  QLabel* label_;
};

QAccessibleInterface* valueLabelAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("ValueLabel") || !object || !object->isWidgetType())
    return nullptr;
  return new ValueLabelAccessible(static_cast<QLabel*>(object));
}

}  // namespace

ValueLabel::ValueLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // The lambda runs only on the first construction, so the factory is installed once however many
  // labels are made.
  static const bool installed = [] {
    QAccessible::installFactory(valueLabelAccessible);
    return true;
  }();
  Q_UNUSED(installed);
}
