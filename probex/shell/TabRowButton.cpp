/*
 * Draws a checkable button the way the style draws a tab, and gives it an accessibility interface.
 * tabOption builds the one style option that both sizing and painting use, so the hinted size
 * matches the drawn tab. The factory, installed once, maps objects named TabRowButton to
 * TabRowAccessible, which reports the caption without mnemonic ampersands, takes its selected
 * state from the button's checked state, and offers a press action that clicks the button.
 */
#include "TabRowButton.h"

#include <QAccessibleWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabWidget>

namespace {

QStyleOptionTab tabOption(const TabRowButton& button) {
  QStyleOptionTab option;
  option.initFrom(&button);
  option.text = button.caption();
  option.shape = QTabBar::RoundedNorth;
  // Every tab gets the same position, whatever its place in a row.
  option.position = QStyleOptionTab::Middle;
  if (button.isChecked()) option.state |= QStyle::State_Selected;
  if (button.hasFocus()) option.state |= QStyle::State_HasFocus;
  return option;
}

// A page tab that can be pressed and is selected while its sheet is shown.
class TabRowAccessible : public QAccessibleWidget {
 public:
  explicit TabRowAccessible(TabRowButton* button)
      : QAccessibleWidget(button, QAccessible::PageTab), button_(button) {
    addControllingSignal(QStringLiteral("clicked(bool)"));
  }

  QString text(QAccessible::Text text) const override {
    // "&Receipt" is announced as "Receipt": the ampersand only marks the mnemonic.
    if (text == QAccessible::Name) return QString(button_->caption()).remove(u'&');
    return QAccessibleWidget::text(text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = button_->isChecked();
    return state;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) button_->click();
  }

 private:
  TabRowButton* button_;
};

QAccessibleInterface* tabRowAccessible(const QString& className, QObject* object) {
  // Returning nullptr leaves every other object to Qt's other factories and its built-in
  // interfaces.
  if (className == QLatin1String("TabRowButton") && object && object->isWidgetType())
    return new TabRowAccessible(static_cast<TabRowButton*>(object));
  return nullptr;
}

}  // namespace

TabRowButton::TabRowButton(const QTabWidget& tabs, int index, QWidget* parent)
    : QAbstractButton(parent), tabs_(tabs), index_(index) {
  setCheckable(true);
  setAutoExclusive(true);
  setFocusPolicy(Qt::TabFocus);
}

QString TabRowButton::caption() const { return tabs_.tabText(index_); }

QSize TabRowButton::sizeHint() const {
  const QStyleOptionTab option = tabOption(*this);
  // The text is measured with mnemonics shown, so a "&" takes no width.
  const QSize text = fontMetrics().size(Qt::TextShowMnemonic, option.text);
  const int sideMargin = 2 * style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
  const int topMargin = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
  // Twice the horizontal space is halved again here, so the text gets one space's width in all,
  // plus the vertical space. For example, text 60×16, horizontal space 12 and vertical space 4
  // give contents of 72×20, and the style then adds its own tab frame.
  return style()->sizeFromContents(QStyle::CT_TabBarTab, &option,
                                   QSize(text.width() + sideMargin / 2, text.height() + topMargin),
                                   this);
}

void TabRowButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionTab option = tabOption(*this);
  option.rect = rect();
  painter.drawControl(QStyle::CE_TabBarTab, option);
}

void installTabRowAccessibility() {
  // A function-local static makes the factory install only once, however many tab rows are built.
  static const bool installed = [] {
    QAccessible::installFactory(tabRowAccessible);
    return true;
  }();
  (void)installed;
}
