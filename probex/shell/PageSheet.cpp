/*
 * Holds one page in a frameless scroll area that resizes the page.
 */
#include "PageSheet.h"

PageSheet::PageSheet(QWidget* page, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setWidget(page);
}

QSize PageSheet::sizeHint() const {
  const QWidget* page = widget();
  if (!page) return QScrollArea::sizeHint();
  const QMargins frame = contentsMargins();
  // Each dimension is the larger of the page's hint and its minimum hint, plus margins.
  return page->sizeHint().expandedTo(page->minimumSizeHint()).grownBy(frame);
}
