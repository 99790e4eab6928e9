/*
 * Lays out one tab button per tab of a tab widget in wrapping rows, replacing the widget's hidden
 * bar. sync rebuilds the buttons. place and heightForWidth both use arrange, so the height a
 * layout asks for matches what is laid out. A click sets the tab widget's current index, and its
 * currentChanged signal re-checks the matching button. TabbedSheets calls tabsChanged on each tab
 * insertion or removal.
 */
#include "TabRows.h"

#include "PageTexts.h"
#include "TabRowButton.h"

#include <QTabBar>

#include <algorithm>

TabRows::TabRows(QTabWidget& tabs, QWidget* parent) : QWidget(parent), tabs_(tabs) {
  installTabRowAccessibility();
  setAccessibleName(PageTexts::translate(QStringLiteral("Страницы группы")));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Rows wrap, so the height depends on the width, and layouts must ask heightForWidth.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  tabs_.tabBar()->hide();
  connect(&tabs_, &QTabWidget::currentChanged, this, [this] { showCurrent(); });
  sync();
}

void TabRows::sync() {
  // Buttons are rebuilt rather than updated because each holds its tab index, which shifts when a
  // tab is removed.
  for (TabRowButton* button : buttons_) delete button;
  buttons_.clear();
  for (int index = 0; index < tabs_.count(); ++index) {
    auto* button = new TabRowButton(tabs_, index, this);
    connect(button, &TabRowButton::clicked, this, [this, index] { tabs_.setCurrentIndex(index); });
    button->show();
    buttons_.push_back(button);
  }
  showCurrent();
  updateGeometry();
  place();
}

void TabRows::showCurrent() {
  const int current = tabs_.currentIndex();
  for (TabRowButton* button : buttons_) button->setChecked(button->index() == current);
}

std::vector<QRect> TabRows::arrange(int width) const {
  std::vector<QRect> places;
  int x = 0;
  int y = 0;
  int rowHeight = 0;
  for (const TabRowButton* button : buttons_) {
    const QSize size = button->sizeHint();
    // The x > 0 test puts a tab wider than the row on a row of its own rather than after an empty
    // row. At width 100 with three 40-wide tabs, the third goes to (0, first row's height).
    if (x > 0 && x + size.width() > width) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    places.emplace_back(QPoint(x, y), size);
    x += size.width();
    rowHeight = std::max(rowHeight, size.height());
  }
  return places;
}

int TabRows::heightForWidth(int width) const {
  int bottom = 0;
  for (const QRect& place : arrange(width)) bottom = std::max(bottom, place.bottom() + 1);
  return bottom;
}

QSize TabRows::sizeHint() const {
  int width = 0;
  for (const TabRowButton* button : buttons_) width += button->sizeHint().width();
  return {width, heightForWidth(std::max(width, 1))};
}

QSize TabRows::minimumSizeHint() const {
  int widest = 0;
  for (const TabRowButton* button : buttons_) widest = std::max(widest, button->sizeHint().width());
  return {widest, heightForWidth(std::max(widest, 1))};
}

void TabRows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void TabRows::place() {
  const std::vector<QRect> places = arrange(width());
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setGeometry(places[i]);
}

void TabbedSheets::tabInserted(int index) {
  QTabWidget::tabInserted(index);
  if (tabsChanged) tabsChanged();
}

void TabbedSheets::tabRemoved(int index) {
  QTabWidget::tabRemoved(index);
  if (tabsChanged) tabsChanged();
}
