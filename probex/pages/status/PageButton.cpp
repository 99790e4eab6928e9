/*
 * Creates a push button owned by the page, with its object name set and the hint shown as its
 * tooltip.
 */
#include "PageButton.h"

#include <QPushButton>

QPushButton* makePageButton(QWidget* page, const QString& objectName, const QString& caption,
                            const QString& hint) {
  auto* button = new QPushButton(caption, page);
  button->setObjectName(objectName);
  button->setToolTip(hint);
  return button;
}
