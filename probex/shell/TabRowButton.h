#pragma once

#include <QAbstractButton>

class QTabWidget;

// One tab of a group's tab rows: drawn as the style draws a tab, checked while its sheet is
// shown, and announced to screen readers as a page tab under its caption. Its caption is the
// tab widget's, read each time, so that a translated caption shows at once.
class TabRowButton : public QAbstractButton {
  Q_OBJECT

 public:
  TabRowButton(const QTabWidget& tabs, int index, QWidget* parent = nullptr);

  int index() const { return index_; }
  // The caption as the tab widget has it now.
  QString caption() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QTabWidget& tabs_;
  int index_;
};

// Makes screen readers see tab row buttons as page tabs; installed once by the rows.
void installTabRowAccessibility();
