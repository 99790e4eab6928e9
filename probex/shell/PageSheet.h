#pragma once

#include <QScrollArea>

// A tab's sheet: it holds one page and scrolls it when given less room than the page asks
// for, so that a large page never grows the window; its preferred size is the page's whole
// size, so that a window sized by it shows the page without scrolling.
class PageSheet : public QScrollArea {
  Q_OBJECT

 public:
  explicit PageSheet(QWidget* page, QWidget* parent = nullptr);

  QSize sizeHint() const override;
};
