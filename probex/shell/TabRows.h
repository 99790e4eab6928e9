#pragma once

#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <vector>

class TabRowButton;

// A group's tabs in as many rows as its width needs, so that no tab hides behind scroll
// arrows on a narrow screen: a row is filled left to right before the next begins. It
// stands in for the tab widget's own bar, which it hides, and follows the tab widget:
// a click shows the tab's sheet, and the sheet shown has its tab checked.
class TabRows : public QWidget {
  Q_OBJECT

 public:
  explicit TabRows(QTabWidget& tabs, QWidget* parent = nullptr);

  // One button per tab of the tab widget, in its order; call after tabs come or go.
  void sync();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  // Every tab in one row.
  QSize sizeHint() const override;
  // The widest tab alone.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Where each button goes when the rows are width wide.
  std::vector<QRect> arrange(int width) const;
  void place();
  void showCurrent();

  QTabWidget& tabs_;
  std::vector<TabRowButton*> buttons_;
};

// The tab widget of a group, telling its rows when tabs come or go.
class TabbedSheets : public QTabWidget {
  Q_OBJECT

 public:
  using QTabWidget::QTabWidget;

  std::function<void()> tabsChanged;

 protected:
  void tabInserted(int index) override;
  void tabRemoved(int index) override;
};
